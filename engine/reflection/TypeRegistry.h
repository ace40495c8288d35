#pragma once
// The stored types known to the engine, by name and by C++ type. Each type declares its fields and
// entry points once, in a static Reflect function beside it:
//
//   class QuizManager : public engine::Component {
//   public:
//       static void Reflect(engine::TypeBuilder<QuizManager>& t) {
//           t.Field("answerStringVariable", &QuizManager::answerStringVariable);
//           t.EntryPoint("SetNextInstrument", &QuizManager::SetNextInstrument);
//       }
//   };
//   engine::TypeRegistry::Register<QuizManager>("QuizManager");   // once, at start-up
//
// Registration happens at start-up through each module's registration function, before anything
// loads; the registry is read-only afterwards.
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeInfo.h"

#include <string_view>
#include <typeindex>

namespace engine {

class TypeRegistry {
public:
    // Registers T under `name` (once; a second call returns the first registration). T's base,
    // if stored too, must be registered first and named by T::Reflect through t.Base<B>().
    template <class T>
    static TypeInfo& Register(std::string name) {
        if (TypeInfo* existing = FindMutable(std::type_index(typeid(T))))
            return *existing;
        TypeInfo& info = Add(std::move(name), std::type_index(typeid(T)), TypeBuilder<T>::Kind());
        TypeBuilder<T> builder(info);
        builder.MakeFactory();
        if constexpr (requires { T::Reflect(builder); })
            T::Reflect(builder);
        return info;
    }

    // Registers T with its fields declared by `reflect(builder)` instead of T::Reflect (for types
    // whose stored fields are private and declared by a friend of theirs).
    template <class T, class F>
    static TypeInfo& Register(std::string name, F&& reflect) {
        if (TypeInfo* existing = FindMutable(std::type_index(typeid(T))))
            return *existing;
        TypeInfo& info = Add(std::move(name), std::type_index(typeid(T)), TypeBuilder<T>::Kind());
        TypeBuilder<T> builder(info);
        builder.MakeFactory();
        reflect(builder);
        return info;
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* FindFor(const Object& object); // the object's dynamic type
    template <class T>
    static const TypeInfo* Find() {
        return Find(std::type_index(typeid(T)));
    }

private:
    static TypeInfo& Add(std::string name, std::type_index type, TypeKind kind);
    static TypeInfo* FindMutable(std::type_index type);
};

} // namespace engine
