#pragma once
// Plain records in scene data: a component field that holds a struct, or a list of structs
// (`std::vector<R>` reads through the list codec). Declare the record's fields once, beside the
// struct, at namespace wm scope:
//
//   struct Pick { std::string Name; float Weight = 1; Ref<GameObject> Spot; };
//   WM_RECORD_FIELDS(Pick, [](auto& r) {
//       r.field("Name", &Pick::Name);
//       r.field("Weight", &Pick::Weight);
//       r.field("Spot", &Pick::Spot);
//   })
//
// Scene data writes a record as a JSON object, {"Name": "cow", "Weight": 2}; keys left out keep
// the struct's defaults, "comment" is ignored. An unknown key or a value its field cannot take
// fails the load, and the line gives the value's path: "field 'Picker.Picks[2].Weight': ...".
// Any type with a FieldCodec may sit in a record: references, templates, sprites, other records.
// Rules that span the whole list (names that must pair up) belong to the component's check (see
// ComponentRegistry::Builder::check).

#include "platform/scene/field_codec.h"

#include <functional>
#include <string>
#include <vector>

namespace wm {

template <class R>
class RecordBuilder {
public:
    struct Field {
        std::string name;
        std::function<bool(R&, const Json&, LoadContext&)> read;
    };

    template <class M>
    void field(std::string name, M R::*member) {
        fields_.push_back({std::move(name), [member](R& r, const Json& j, LoadContext& ctx) {
                               return FieldCodec<M>::read(j, r.*member, ctx);
                           }});
    }
    const Field* find(const std::string& name) const {
        for (auto& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }

private:
    std::vector<Field> fields_;
};

// Specialised by WM_RECORD_FIELDS: `name()` and `fields()`.
template <class R>
struct RecordFields;

template <class R>
concept SceneRecord = requires {
    { RecordFields<R>::name() } -> std::convertible_to<const char*>;
    RecordFields<R>::fields();
};

template <SceneRecord R>
struct FieldCodec<R> {
    static std::string typeName() { return std::string("record ") + RecordFields<R>::name(); }
    static bool read(const Json& j, R& out, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.error(fmt::format("expected a {} record (an object), got {}",
                                  RecordFields<R>::name(), j.dump()));
            return false;
        }
        const auto& fields = RecordFields<R>::fields();
        std::string outer = ctx.currentField();
        bool ok = true;
        for (auto& [key, value] : j.items()) {
            if (key == "comment") continue;
            auto* f = fields.find(key);
            if (!f) {
                ctx.error(fmt::format("{} has no field '{}'", RecordFields<R>::name(), key));
                ok = false;
                continue;
            }
            ctx.setCurrentField(outer + "." + key);
            std::size_t before = ctx.errors().size();
            if (!f->read(out, value, ctx)) {
                if (ctx.errors().size() == before) ctx.error("bad value");
                ok = false;
            }
            ctx.setCurrentField(outer);
        }
        return ok;
    }
};

#define WM_RECORD_FIELDS(R, ...)                                                                   \
    template <>                                                                                    \
    struct RecordFields<R> {                                                                       \
        static const char* name() { return #R; }                                                   \
        static const RecordBuilder<R>& fields() {                                                  \
            static const RecordBuilder<R> b = [] {                                                 \
                RecordBuilder<R> built;                                                            \
                (__VA_ARGS__)(built);                                                              \
                return built;                                                                      \
            }();                                                                                   \
            return b;                                                                              \
        }                                                                                          \
    };

} // namespace wm
