#pragma once
// Declares a type's stored fields and entry points; handed to T::Reflect by TypeRegistry.
//
//   static void Reflect(engine::TypeBuilder<GameManager>& t) {
//       t.Base<engine::Component>();
//       t.Field("isInArMode", &GameManager::isInArMode);
//       t.EntryPoint("LoadGameScene", &GameManager::LoadGameScene);
//   }
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/reflection/FieldReaders.h"
#include "engine/reflection/TypeInfo.h"

#include <memory>
#include <type_traits>

namespace engine {

// Declared here and defined beside the registry, because the registry's header includes this one
// and cannot be included back.
const TypeInfo* FindRegisteredType(std::type_index type);

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    static TypeKind Kind() {
        if constexpr (std::is_base_of_v<Component, T>)
            return TypeKind::Component;
        else if constexpr (std::is_base_of_v<DataAsset, T>)
            return TypeKind::DataAsset;
        else
            return TypeKind::Record;
    }

    // A type that is abstract, has no default constructor or does not derive from Object gets no
    // factory; CanCreate is then false and Create returns nullptr.
    void MakeFactory() {
        if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info_->SetFactory([] { return std::unique_ptr<Object>(std::make_unique<T>()); });
    }

    // The stored base type, registered before T; its fields and entry points are T's too.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // The lookup gives nullptr for a base not yet registered. The chain would then end at T,
        // and lookups by name would miss what the base declares.
        info_->SetBase(FindRegisteredType(std::type_index(typeid(B))));
        return *this;
    }

    // C is deduced from the member pointer and may be a base of T, since a pointer to an inherited
    // member has the base's type.
    template <class C, class M>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Field(const char* name, M C::*member) {
        info_->AddField(FieldInfo{name, [member](void* self, const Json& j, LoadContext& ctx) {
                                      ReadValue(Self(self)->*member, j, ctx);
                                  }});
        return *this;
    }

    // A text of at most `maxLength` bytes (UTF-8): a longer one is a FieldError, and the field keeps
    // its default.
    template <class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Field(const char* name, std::string C::*member, std::size_t maxLength) {
        info_->AddField(FieldInfo{name, [member, maxLength](void* self, const Json& j, LoadContext& ctx) {
                                      std::string value;
                                      ReadValue(value, j, ctx);
                                      if (value.size() > maxLength)
                                          throw FieldError(reflection_detail::TooLong(value.size(), maxLength));
                                      Self(self)->*member = std::move(value);
                                  }});
        return *this;
    }

    // A field read by a function of the object: read(T& self, const Json& value, LoadContext& ctx),
    // throwing FieldError on a bad value.
    template <class F>
    TypeBuilder& FieldFn(const char* name, F read) {
        info_->AddField(FieldInfo{name, [read](void* self, const Json& j, LoadContext& ctx) { read(*Self(self), j, ctx); }});
        return *this;
    }

    // A number that drives a loop, an allocation or a wait: a value outside [low, high] (or not a
    // number) is a FieldError saying so, and the field keeps its default.
    //   t.Field("fontSize", &Text::fontSize_, 1.0f, 1000.0f);
    template <class C, class M>
        requires std::is_base_of_v<C, T> && std::is_arithmetic_v<M>
    TypeBuilder& Field(const char* name, M C::*member, M low, M high) {
        info_->AddField(FieldInfo{name, [member, low, high](void* self, const Json& j, LoadContext& ctx) {
                                      M value{};
                                      ReadValue(value, j, ctx);
                                      if (!(value >= low && value <= high)) // (a NaN is neither)
                                          throw FieldError(reflection_detail::OutOfRange(
                                              static_cast<double>(value), static_cast<double>(low),
                                              static_cast<double>(high)));
                                      Self(self)->*member = value;
                                  }});
        return *this;
    }

    // An entry point with no argument.
    template <class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& EntryPoint(const char* name, void (C::*fn)()) {
        info_->AddEntryPoint(EntryPointInfo{name, ArgumentKind::None, [fn](Object& o, const Argument&) { (Target(o).*fn)(); }});
        return *this;
    }
    // An entry point with one argument (bool, int, float, text, vector2 or a handle).
    template <class C, class A>
        requires std::is_base_of_v<C, T>
    TypeBuilder& EntryPoint(const char* name, void (C::*fn)(A)) {
        using V = std::remove_cvref_t<A>;
        // V is A without reference and const, so a parameter of type const std::string& is
        // unpacked as a std::string that lives until the call returns.
        info_->AddEntryPoint(EntryPointInfo{name, reflection_detail::KindOfType<V>(), [fn](Object& o, const Argument& a) {
                                                (Target(o).*fn)(FromArgument<V>(a));
                                            }});
        return *this;
    }
    // An entry point given as a function of the target (for setters and overloaded operations).
    template <class A = void, class F>
    TypeBuilder& EntryPointFn(const char* name, F fn) {
        // A cannot be deduced from fn, so the caller names it for an operation with an argument;
        // left out, it is void and the argument is ignored.
        if constexpr (std::is_void_v<A>)
            info_->AddEntryPoint(EntryPointInfo{name, ArgumentKind::None, [fn](Object& o, const Argument&) { fn(Target(o)); }});
        else
            info_->AddEntryPoint(EntryPointInfo{name, reflection_detail::KindOfType<A>(), [fn](Object& o, const Argument& a) {
                                                    fn(Target(o), FromArgument<A>(a));
                                                }});
        return *this;
    }

private:
    // For an Object type the pointer must have been made from an Object*, since the cast goes back
    // through Object before going down to T. A record's pointer must be a T* itself.
    static T* Self(void* self) {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(static_cast<Object*>(self));
        else
            return static_cast<T*>(self);
    }
    static T& Target(Object& o) {
        // The downcast is unchecked: the caller must pass an object that really is a T.
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T&>(o);
        else
            static_assert(std::is_base_of_v<Object, T>, "entry points belong to objects");
    }
    template <class V>
    static V FromArgument(const Argument& a) {
        // std::get needs the argument to hold the alternative that the entry's ArgumentKind stands
        // for. A raw pointer parameter goes through dynamic_cast, so an object of another type
        // arrives as nullptr. A handle parameter takes its target type from what its Get returns.
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                      std::is_same_v<V, std::string> || std::is_same_v<V, glm::vec2>)
            return std::get<V>(a);
        else if constexpr (std::is_pointer_v<V>)
            return dynamic_cast<V>(std::get<Handle<Object>>(a).Get());
        else if constexpr (requires(V v) { v.template As<Object>(); })
            return std::get<Handle<Object>>(a).template As<typename std::remove_pointer_t<decltype(std::declval<V>().Get())>>();
        else
            static_assert(sizeof(V) == 0, "unsupported entry point argument");
    }
    TypeInfo* info_;
};

} // namespace engine
