/*
 * Runs the calls content wires to an event, and keeps a failing or unresolved one from stopping
 * the rest by logging it once.
 */
#include "engine/content/internal/ContentCall.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine::content {

CallArgument::CallArgument(const CallArgument& other) : type_(other.type_), eventIndex_(other.eventIndex_) {
    // An event argument stores no value, so the index alone is copied.
    if (!other.value_) return;
    value_ = type_->create();
    type_->copy(value_, other.value_);
}

CallArgument::CallArgument(CallArgument&& other) noexcept
    : type_(other.type_), value_(other.value_), eventIndex_(other.eventIndex_) {
    // Leaves the source empty, so the value is destroyed only once.
    other.value_ = nullptr;
}

CallArgument::~CallArgument() {
    if (value_) type_->destroy(value_);
}

void ContentCall::Run(const void* const* eventArguments) {
    Object* target = target_.Get();
    if (!target) return;  // destroyed since it was wired, or no live instance: nothing to call
    const void* arguments[kMaxMethodParameters];
    for (std::size_t i = 0; i < arguments_.size(); ++i) arguments[i] = arguments_[i].Pointer(eventArguments);
    try {
        method_->Invoke(*target, arguments);
    } catch (const std::exception& error) {
        // A method that threw is still invoked every time; only the repeated message is dropped.
        if (failed_) return;
        failed_ = true;
        Log::Error(label_ + ": " + method_->name() + " failed: " + error.what());
    }
}

void ContentCall::Remap(const CopyMap& copies) {
    // A target without an entry in `copies` lies outside the copied tree and stays shared with the
    // original.
    if (const auto copy = copies.find(target_.object.Get()); copy != copies.end()) target_.object = copy->second;
    for (CallArgument& argument : arguments_)
        if (argument.value() && argument.type().MayHoldSceneReferences())
            RemapReferences(argument.type(), argument.value(), copies);
}

void BrokenCall::Run(const void* const*) {
    if (logged_) return;
    logged_ = true;
    Log::Error(problem_);
}

}  // namespace engine::content
