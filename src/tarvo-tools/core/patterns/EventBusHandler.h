#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace TarvoTools::Core::DesignPatterns {

/// A callback with an identity, so that the handler given to `AddListener` can be named again to
/// `RemoveListener`. Two handlers are the same when they call the same free function, or the same
/// member function on the same object, or when one is a copy of the other (a lambda gets a fresh
/// identity when it becomes a handler; keep the handler `AddListener` returns to remove it).
template <class... Args>
class EventBusHandler {
public:
    using Callback = std::function<void(Args...)>;

    EventBusHandler() = default;

    /// A free or static function.
    EventBusHandler(void (*function)(Args...)) : callback_(function), target_(reinterpret_cast<const void*>(function)) {
        kind_ = function ? Kind::Function : Kind::Empty;
    }

    /// `method` called on `object`.
    template <class C>
    EventBusHandler(C* object, void (C::*method)(Args...))
        : callback_([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }),
          kind_(object && method ? Kind::Method : Kind::Empty),
          target_(object),
          methodType_(&typeid(method)) {
        static_assert(sizeof(method) <= sizeof(Method), "member function pointer too large");
        std::memcpy(method_.data(), &method, sizeof(method));
    }

    /// Any other callable (a lambda): a handler of its own identity.
    template <class F>
        requires(!std::is_convertible_v<F, void (*)(Args...)> && std::is_invocable_r_v<void, F&, Args...> &&
                 !std::is_same_v<std::remove_cvref_t<F>, EventBusHandler>)
    EventBusHandler(F&& callable)
        : callback_(std::forward<F>(callable)), kind_(Kind::Unique), serial_(NextSerial()) {}

    explicit operator bool() const { return kind_ != Kind::Empty; }

    /// True when both name the same subscription target.
    bool SameAs(const EventBusHandler& other) const {
        if (kind_ != other.kind_ || kind_ == Kind::Empty) return false;
        switch (kind_) {
            case Kind::Function: return target_ == other.target_;
            case Kind::Method:
                return target_ == other.target_ && *methodType_ == *other.methodType_ && method_ == other.method_;
            default: return serial_ == other.serial_;
        }
    }

    void operator()(Args... args) const { callback_(std::forward<Args>(args)...); }

private:
    enum class Kind : std::uint8_t { Empty, Function, Method, Unique };
    using Method = std::array<std::byte, 2 * sizeof(void*)>;

    static std::uint64_t NextSerial() {
        static std::uint64_t next = 0;
        return ++next;
    }

    Callback callback_;
    Kind kind_ = Kind::Empty;
    const void* target_ = nullptr;
    const std::type_info* methodType_ = nullptr;
    Method method_{};
    std::uint64_t serial_ = 0;
};

}  // namespace TarvoTools::Core::DesignPatterns
