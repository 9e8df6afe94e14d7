#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ValueBounds.h"
#include "engine/content/ValueType.h"

namespace engine {

/// One designer field of a registered type: its name in content, its value type, and how to reach
/// it in an instance — a member directly, or a property through its getter and setter.
class Field {
public:
    using Address = std::function<void*(void* owner)>;
    using Getter = std::function<void(const void* owner, void* value)>;
    using Setter = std::function<void(void* owner, const void* value)>;
    /// Brings a value just read from content into the range the type can work with; answers what
    /// was wrong with it, empty when it was fine.
    using Limit = std::function<std::string(void* value)>;

    /// A member reached by address.
    Field(std::string name, const ValueType& type, Address address)
        : name_(std::move(name)), type_(&type), address_(std::move(address)) {}
    /// A property: reads copy the value out, writes hand it to the setter.
    Field(std::string name, const ValueType& type, Getter getter, Setter setter)
        : name_(std::move(name)), type_(&type), getter_(std::move(getter)), setter_(std::move(setter)) {}

    const std::string& name() const { return name_; }
    const ValueType& type() const { return *type_; }

    /// Bounds the values content may give (see `TypeBuilder` bounds); read after every load.
    void SetLimit(Limit limit) { limit_ = std::move(limit); }
    const Limit& limit() const { return limit_; }

    /// Keeps a value type made for this field alone (an enumeration's names) alive with it.
    void Own(std::shared_ptr<const ValueType> type) { owned_.push_back(std::move(type)); }

    /// Calls `edit(void* value)` with the field's value inside `owner`. A property hands over a
    /// temporary filled from its getter and stores it back through its setter afterwards.
    template <class EditFn>
    void Edit(void* owner, EditFn&& edit) const {
        if (address_) {
            edit(address_(owner));
            return;
        }
        const Temporary value(*type_);
        getter_(owner, value.pointer);
        edit(value.pointer);
        setter_(owner, value.pointer);
    }

    /// Calls `read(const void* value)` with the field's current value in `owner`.
    template <class ReadFn>
    void Read(const void* owner, ReadFn&& read) const {
        if (address_) {
            read(static_cast<const void*>(address_(const_cast<void*>(owner))));
            return;
        }
        const Temporary value(*type_);
        getter_(owner, value.pointer);
        read(static_cast<const void*>(value.pointer));
    }

private:
    struct Temporary {
        explicit Temporary(const ValueType& inType) : type(inType), pointer(inType.create()) {}
        ~Temporary() { type.destroy(pointer); }
        Temporary(const Temporary&) = delete;
        Temporary& operator=(const Temporary&) = delete;
        const ValueType& type;
        void* pointer;
    };

    std::string name_;
    const ValueType* type_;
    Address address_;
    Getter getter_;
    Setter setter_;
    Limit limit_;
    std::vector<std::shared_ptr<const ValueType>> owned_;
};

}  // namespace engine
