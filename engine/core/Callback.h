#pragma once
// A single callback with no or one argument, bound to one object and one of its member functions,
// or wrapping a function object under a key of the caller's choosing.
//
//   engine::Callback<float> cb(this, &Slider::OnValue);   // key derived from (object, member)
//   cb(0.5f);
//   cb.Key() == engine::Callback<float>(this, &Slider::OnValue).Key();   // true
//
// Invoking never allocates. Arguments are passed by const reference.
#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

namespace callback_detail {
// FNV-1a over the identity of the object and the bytes of the member pointer. Stable for the run,
// and never -1, which callers reserve for "derive the key".
int32_t DeriveKey(uint64_t objectIdentity, const void* memberBytes, std::size_t size);
int32_t NextFunctionKey();
} // namespace callback_detail

template <class... Args>
class Callback {
    static_assert(sizeof...(Args) <= 1, "a callback takes no or one argument");

public:
    Callback() = default;

    // Bound to a member function taking its argument by value (or taking none).
    template <class C>
    Callback(C* object, void (C::*method)(Args...)) {
        BindMember(object, method);
    }
    // Bound to a member function taking its argument by const reference.
    template <class C>
        requires(sizeof...(Args) == 1)
    Callback(C* object, void (C::*method)(const Args&...)) {
        BindMember(object, method);
    }

    // Bound to a member function fixed at compile time: one indirect call per invocation instead
    // of two. Its key equals that of Callback(object, method) for the same pair.
    //   auto cb = engine::Callback<float>::Bind<&Slider::OnValue>(this);
    template <auto Method, class C>
    static Callback Bind(C* object) {
        Callback cb;
        cb.target_ = object;
        std::memcpy(cb.inline_, &object, sizeof(object));
        cb.invoke_ = [](const Callback& self, const Args&... args) {
            C* o;
            std::memcpy(&o, self.inline_, sizeof(o));
            (o->*Method)(args...);
        };
        cb.key_ = DeriveMemberKey(object, Method);
        return cb;
    }

    // Wraps a function object under an explicit key.
    template <class F>
        requires std::is_invocable_v<F&, const Args&...> && (!std::is_same_v<std::decay_t<F>, Callback>)
    static Callback FromFunction(int32_t key, F&& function) {
        Callback cb;
        cb.key_ = key;
        using Fn = std::decay_t<F>;
        if constexpr (sizeof(Fn) <= kInline && std::is_trivially_copyable_v<Fn> &&
                      alignof(Fn) <= alignof(std::max_align_t)) {
            ::new (static_cast<void*>(cb.inline_)) Fn(std::forward<F>(function));
            cb.invoke_ = [](const Callback& self, const Args&... args) {
                (*std::launder(reinterpret_cast<Fn*>(const_cast<unsigned char*>(self.inline_))))(args...);
            };
        } else {
            cb.heap_ = std::make_shared<Fn>(std::forward<F>(function));
            cb.invoke_ = [](const Callback& self, const Args&... args) { (*static_cast<Fn*>(self.heap_.get()))(args...); };
        }
        return cb;
    }
    // Wraps a function object under a fresh key of its own.
    template <class F>
        requires std::is_invocable_v<F&, const Args&...> && (!std::is_same_v<std::decay_t<F>, Callback>)
    static Callback FromFunction(F&& function) {
        return FromFunction(callback_detail::NextFunctionKey(), std::forward<F>(function));
    }

    void operator()(const Args&... args) const { invoke_(*this, args...); }
    explicit operator bool() const { return invoke_ != nullptr; }
    int32_t Key() const { return key_; }
    const void* Target() const { return target_; } // the bound object, nullptr for a function object

private:
    static constexpr std::size_t kInline = 32;
    using Invoker = void (*)(const Callback&, const Args&...);

    template <class C, class M>
    void BindMember(C* object, M method) {
        static_assert(sizeof(M) <= kInline - sizeof(C*));
        struct Bound {
            C* object;
            M method;
        };
        Bound bound{object, method};
        std::memcpy(inline_, &bound, sizeof(bound));
        target_ = object;
        invoke_ = [](const Callback& self, const Args&... args) {
            Bound b;
            std::memcpy(&b, self.inline_, sizeof(b));
            (b.object->*b.method)(args...);
        };
        key_ = DeriveMemberKey(object, method);
    }

    template <class C, class M>
    static int32_t DeriveMemberKey(C* object, M method) {
        uint64_t identity;
        if constexpr (std::is_base_of_v<Object, C>)
            identity = static_cast<uint64_t>(static_cast<uint32_t>(static_cast<const Object*>(object)->GetInstanceId()));
        else
            identity = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)) | (uint64_t{1} << 63);
        unsigned char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        return callback_detail::DeriveKey(identity, bytes, sizeof(M));
    }

    alignas(std::max_align_t) unsigned char inline_[kInline] = {};
    std::shared_ptr<void> heap_;
    Invoker invoke_ = nullptr;
    const void* target_ = nullptr;
    int32_t key_ = 0;
};

} // namespace engine
