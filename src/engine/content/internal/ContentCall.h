#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Method.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/ValueType.h"
#include "engine/content/internal/FieldCopy.h"
#include "engine/core/Ref.h"
#include "engine/signals/BoundCall.h"

namespace engine::content {

/// What a call content wired to an event is made on.
struct CallTarget {
    /// A scene object, component or asset named in the file; the call is skipped once it is gone.
    Ref<Object> object;
    /// Or a singleton type, whose live instance is looked up at each call.
    const TypeInfo* singleton = nullptr;

    Object* Get() const { return singleton ? singleton->instance() : object.Get(); }
};

/// One argument of a wired call: a value read from content, or the invoking event's argument `index`.
class CallArgument {
public:
    /// A value of `type`, at its default until content fills it.
    explicit CallArgument(const ValueType& type) : type_(&type), value_(type.create()) {}
    /// The event's argument `eventIndex`, passed on as it is.
    CallArgument(const ValueType& type, int eventIndex) : type_(&type), eventIndex_(eventIndex) {}
    CallArgument(const CallArgument& other);
    CallArgument& operator=(const CallArgument&) = delete;
    CallArgument(CallArgument&& other) noexcept;
    ~CallArgument();

    const ValueType& type() const { return *type_; }
    /// The stored value, nullptr for an event argument.
    void* value() const { return value_; }
    const void* Pointer(const void* const* eventArguments) const {
        return value_ ? value_ : eventArguments[eventIndex_];
    }

private:
    const ValueType* type_;
    void* value_ = nullptr;
    int eventIndex_ = -1;
};

/// A call content wired to an event and that resolved: `method` of `target` with its arguments.
class ContentCall final : public BoundCall {
public:
    /// `label` names the call in messages ("assets/scenes/Main.scene.json: Ads › Button.onClick[0]").
    ContentCall(CallTarget target, const Method& method, std::vector<CallArgument> arguments, std::string label)
        : target_(std::move(target)), method_(&method), arguments_(std::move(arguments)), label_(std::move(label)) {}

    void Run(const void* const* eventArguments) override;
    std::unique_ptr<BoundCall> Clone() const override { return std::make_unique<ContentCall>(*this); }

    /// Points the target and reference arguments at their copies (a copied object tree).
    void Remap(const CopyMap& copies);

    Object* target() const { return target_.Get(); }
    const Method& method() const { return *method_; }

private:
    CallTarget target_;
    const Method* method_;
    std::vector<CallArgument> arguments_;
    std::string label_;
    bool failed_ = false;  ///< the method threw once: said in the log, then kept quiet
};

/// A wired call that did not resolve (an unknown method, a missing target…). It keeps its place in the
/// event: the first invoke logs the problem once, and the rest of the event runs as usual.
class BrokenCall final : public BoundCall {
public:
    explicit BrokenCall(std::string problem) : problem_(std::move(problem)) {}

    void Run(const void* const* eventArguments) override;
    std::unique_ptr<BoundCall> Clone() const override { return std::make_unique<BrokenCall>(problem_); }

    const std::string& problem() const { return problem_; }

private:
    std::string problem_;
    bool logged_ = false;
};

}  // namespace engine::content
