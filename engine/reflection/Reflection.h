#pragma once
// clang-format off
// engine/reflection: what the engine knows of the types that content files name. Each stored type
// declares its fields and entry points once; loaders (engine/scenes, engine/assets) then make
// objects by type name, read their fields from JSON and bind authored calls to entry points:
//
//   TypeRegistry, TypeBuilder   registration by name and C++ type; Reflect declares the members
//                               (and t.Base<B>() a stored base, registered first); a number that
//                               drives a loop, an allocation or a wait is declared with its range
//                               (t.Field(name, &T::n, low, high)), a text with its most bytes:
//                               a value outside is a FieldError and the field keeps its default
//   TypeInfo                    a type's name, base, factory, fields and entry points
//   FieldReaders (ReadValue)    JSON -> field, one overload per kind of field (numbers, text, glm
//                               vectors, enums by name or index, handles, signals, vectors, records)
//   LoadContext, FieldError     one file's state: messages, local ids, asset look-ups, fix-ups
//                               (a reference to an asset that failed before is counted, not said
//                               again: kReportedBefore)
//   Argument                    the one value an entry point takes (none, bool, int, float, text,
//                               vec2 or an object)
//
//   class Spinner : public engine::Component {
//   public:
//       static void Reflect(engine::TypeBuilder<Spinner>& t) {
//           t.Field("speed", &Spinner::speed, -720.0f, 720.0f);  // out of range: an error, 90
//           t.EntryPoint("Reverse", &Spinner::Reverse);           // callable from authored signals
//       }
//       float speed = 90.0f;
//       void Reverse() { speed = -speed; }
//   };
//   engine::TypeRegistry::Register<Spinner>("Spinner");           // at start-up, before any load
//
//   const engine::TypeInfo* type = engine::TypeRegistry::Find("Spinner");
//   std::unique_ptr<engine::Object> object = type->Create();
//   engine::LoadContext context("scenes/menu.scene.json", &assets);  // assets: an AssetResolver
//   type->FindField("speed")->read(object.get(), json["speed"], context);  // FieldError if bad
//   context.RunDeferred();                                        // references within the file
//
// A loader catches FieldError per field and reports "FILE: OBJECT: field 'FIELD': WHAT" through
// the context; the other fields still load. The registry is filled at start-up on the main
// thread and only read afterwards.
//
// Depends on engine/core (objects, handles, signals, entities), glm and nlohmann_json (only its
// forward declarations in these headers). Does not: write objects back to JSON, read properties
// through getters and setters, take entry points with more than one argument, migrate old file
// versions, or unregister types.
// clang-format on
#include "engine/reflection/Argument.h"
#include "engine/reflection/FieldReaders.h"
#include "engine/reflection/LoadContext.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/reflection/TypeRegistry.h"
