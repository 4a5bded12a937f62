/*
 * Turns JSON values into typed component fields, with the FieldCodec specialisation picked at
 * compile time from the member's type in ComponentRegistry's Builder::field. A read that fails
 * reports through ctx.error and returns false. The float, vector and colour codecs share the
 * helpers in detail, while lists and optionals hand their values to the codec of the element type.
 * References differ: read checks only the text and defers the lookup, so its true does not mean
 * that the object exists.
 */
#pragma once
// How a field value is read from scene data. Specialise FieldCodec<T> for a new field type
// (assets do this in their own modules): `typeName()` and
// `read(const Json&, T&, LoadContext&) -> bool`, which reports problems through ctx.error.

#include "platform/core/json_limits.h"
#include "platform/core/math.h"
#include "platform/objects/game_object.h"
#include "platform/scene/load_context.h"
#include "platform/scene/template_library.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace wm {

using Json = nlohmann::json;

// Enable is there for the specialisations that select a whole family of types by a trait, the
// integers and the enumerations.
template <class T, class Enable = void>
struct FieldCodec; // no codec: the field cannot be declared

namespace detail {
inline bool readDouble(const Json& j, double& out, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.error(fmt::format("expected a number, got {}", JsonLimits::quote(j)));
        return false;
    }
    out = j.get<double>();
    if (!std::isfinite(out)) {
        ctx.error("number is not finite");
        return false;
    }
    return true;
}
// Goes through a local double, so out changes only when the value is finite as a float as well.
inline bool readFloat(const Json& j, float& out, LoadContext& ctx) {
    double v = 0;
    if (!readDouble(j, v, ctx)) return false;
    if (!std::isfinite(float(v))) { // 1e39 would turn into infinity
        ctx.error(fmt::format("{} is too large", JsonLimits::quote(j)));
        return false;
    }
    out = float(v);
    return true;
}
// The caller's array needs room for maxCount floats. Entries past the end of j are left alone, so
// the caller's start values serve as defaults. A failure part way leaves the earlier entries
// overwritten, so pass a scratch array, not the field.
inline bool readFloats(const Json& j, float* out, int minCount, int maxCount, LoadContext& ctx) {
    if (!j.is_array() || int(j.size()) < minCount || int(j.size()) > maxCount) {
        ctx.error(fmt::format("expected an array of {} to {} numbers, got {}", minCount, maxCount,
                              JsonLimits::quote(j)));
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!readFloat(j[i], out[i], ctx)) return false;
    return true;
}
} // namespace detail

template <>
struct FieldCodec<bool> {
    static const char* typeName() { return "bool"; }
    static bool read(const Json& j, bool& out, LoadContext& ctx) {
        // 0, 1 and "true" are refused, not converted.
        if (!j.is_boolean()) {
            ctx.error(fmt::format("expected true or false, got {}", JsonLimits::quote(j)));
            return false;
        }
        out = j.get<bool>();
        return true;
    }
};

// One codec for the integer types: the range check is against T, so the field's own width and sign
// set the limits.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* typeName() { return "int"; }
    static bool read(const Json& j, T& out, LoadContext& ctx) {
        // 3.0 is a floating-point number to the parser, so it is refused here even though its
        // value is whole.
        if (!j.is_number_integer()) {
            ctx.error(fmt::format("expected a whole number, got {}", JsonLimits::quote(j)));
            return false;
        }
        // get<T>() would wrap a number that does not fit.
        bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>())
                                           : std::in_range<T>(j.get<std::int64_t>());
        // Values stored as unsigned are compared as 64-bit unsigned, since those above 2^63 - 1
        // would turn negative as int64. For std::uint8_t, 255 fits while 300 and -1 do not.
        if (!fits) {
            ctx.error(fmt::format("{} does not fit the field", JsonLimits::quote(j)));
            return false;
        }
        out = j.get<T>();
        return true;
    }
};

template <>
struct FieldCodec<float> {
    static const char* typeName() { return "float"; }
    static bool read(const Json& j, float& out, LoadContext& ctx) {
        return detail::readFloat(j, out, ctx);
    }
};

template <>
struct FieldCodec<double> {
    static const char* typeName() { return "double"; }
    static bool read(const Json& j, double& out, LoadContext& ctx) {
        return detail::readDouble(j, out, ctx);
    }
};

template <>
struct FieldCodec<std::string> {
    static const char* typeName() { return "string"; }
    static bool read(const Json& j, std::string& out, LoadContext& ctx) {
        // Numbers are not turned into text; an empty string is accepted.
        if (!j.is_string()) {
            ctx.error(fmt::format("expected a string, got {}", JsonLimits::quote(j)));
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<Vec2> {
    static const char* typeName() { return "vec2"; }
    static bool read(const Json& j, Vec2& out, LoadContext& ctx) {
        // Exactly two numbers; a third is an error, not ignored.
        float v[2] = {0, 0};
        if (!detail::readFloats(j, v, 2, 2, ctx)) return false;
        out = {v[0], v[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static const char* typeName() { return "vec3"; }
    static bool read(const Json& j, Vec3& out, LoadContext& ctx) {
        // The zero for z stands when the array has two numbers: [3, 4] gives (3, 4, 0).
        float v[3] = {0, 0, 0};
        if (!detail::readFloats(j, v, 2, 3, ctx)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static const char* typeName() { return "color"; }
    static bool read(const Json& j, Color& out, LoadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    // A std::string because the text is put together here; Builder::field converts the result, so
    // other codecs may return const char*.
    static std::string typeName() { return std::string("list of ") + FieldCodec<T>::typeName(); }
    static bool read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.error(fmt::format("expected a list, got {}", JsonLimits::quote(j)));
            return false;
        }
        // The list replaces the field's default instead of adding to it. Sizing it once before the
        // loop matters for Ref items, whose deferred lookups keep the address of their element.
        out.clear();
        out.resize(j.size());
        // Error lines name the item: "Type.Field[2]".
        std::string outer = ctx.currentField();
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Nested lists build on the name: item 0 within item 1 of "Type.Field" is
            // "Type.Field[1][0]". With no current field there is nothing to extend.
            if (!outer.empty()) ctx.setCurrentField(fmt::format("{}[{}]", outer, i));
            bool ok = FieldCodec<T>::read(j[i], out[i], ctx);
            // Put back before the failure check, so the caller finds its own name again on both
            // ways out.
            ctx.setCurrentField(outer);
            if (!ok) return false;
        }
        return true;
    }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static std::string typeName() { return std::string("optional ") + FieldCodec<T>::typeName(); }
    static bool read(const Json& j, std::optional<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        // Read into a local, so a failed read leaves the field's old value.
        T v{};
        if (!FieldCodec<T>::read(j, v, ctx)) return false;
        out = std::move(v);
        return true;
    }
};

// A reference to an object of the same file by path, or to a component on it; null for none.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string typeName() {
        if constexpr (std::is_same_v<T, GameObject>)
            return "object";
        else
            return "component reference";
    }
    // Works in two stages: the text is checked now, and the object is looked up when the deferred
    // callback runs. Until then out keeps its old value, except that null clears it at once. A
    // missing object or component is reported from the callback.
    static bool read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) {
            ctx.error(fmt::format("expected an object path, got {}", JsonLimits::quote(j)));
            return false;
        }
        std::string path = j.get<std::string>();
        // "path#n": the n-th component of the field's type on that object (an object may carry
        // several, such as a chassis with one wheel joint per wheel).
        std::size_t index = 0;
        if constexpr (!std::is_same_v<T, GameObject>) {
            // The last '#' counts, so earlier ones stay in the path: "a#b#2" is path "a#b", index
            // 2. Object references skip this step, and a '#' there is part of the path.
            if (auto hash = path.rfind('#'); hash != std::string::npos) {
                std::string digits = path.substr(hash + 1);
                // At most three digits, so stoul cannot overflow and the index lies in 0..999;
                // "car#" with nothing after it is an error.
                if (digits.empty() || digits.size() > 3 ||
                    digits.find_first_not_of("0123456789") != std::string::npos) {
                    ctx.error(fmt::format("reference '{}' has a bad component index", path));
                    return false;
                }
                // Counts from 0, so "car#0" means the same as "car".
                index = std::stoul(digits);
                path.resize(hash);
            }
        }
        Ref<T>* target = &out; // the component outlives the build
        // Path and index are captured by value because the callback can run after this call's
        // locals are gone.
        ctx.defer([target, path, index](LoadContext& c) {
            GameObject* o = c.resolvePath(path);
            if (!o) {
                c.error(fmt::format("reference '{}' names no object", path));
                return;
            }
            if constexpr (std::is_same_v<T, GameObject>) {
                (void)index;
                *target = Ref<GameObject>(o);
            } else {
                auto all = o->getComponents<T>();
                T* comp = index < all.size() ? all[index] : nullptr;
                if (!comp) {
                    if (index == 0)
                        c.error(fmt::format("reference '{}' has no component of the field's type",
                                            path));
                    else
                        c.error(
                            fmt::format("reference '{}' has no component #{} of the field's type",
                                        path, index));
                    return;
                }
                *target = Ref<T>(comp);
            }
        });
        return true;
    }
};

// A template by name ("scenes/templates/<name>.json").
template <>
struct FieldCodec<TemplateRef> {
    static const char* typeName() { return "template"; }
    static bool read(const Json& j, TemplateRef& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) {
            ctx.error(fmt::format("expected a template name, got {}", JsonLimits::quote(j)));
            return false;
        }
        std::string why;
        // An unknown name leaves out null, and the error line carries the library's reason from
        // why.
        out = TemplateLibrary::instance().get(j.get<std::string>(), &why);
        if (!out) ctx.error(fmt::format("unknown template '{}' ({})", j.get<std::string>(), why));
        return bool(out);
    }
};

// Enumerations read by member name (or number). Declare with WM_ENUM_NAMES(Type, {...}).
template <class E>
struct EnumNames;

// A whole number is cast to E without a lookup among the names. A name must match one in
// EnumNames<E> exactly, case included, and the first match wins.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* typeName() { return "enum"; }
    static bool read(const Json& j, E& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            out = E(j.get<int>());
            return true;
        }
        if (j.is_string()) {
            auto name = j.get<std::string>();
            for (auto& [n, v] : EnumNames<E>::values())
                if (name == n) {
                    out = v;
                    return true;
                }
        }
        ctx.error(fmt::format("'{}' is not a member of the enumeration", JsonLimits::quote(j)));
        return false;
    }
};

// Use it inside namespace wm, since EnumNames is written unqualified. The list is taken as
// variadic arguments because its commas would otherwise split it; it is built once, on the first
// call of values().
#define WM_ENUM_NAMES(E, ...)                                                                      \
    template <>                                                                                    \
    struct EnumNames<E> {                                                                          \
        static const std::vector<std::pair<std::string, E>>& values() {                            \
            static const std::vector<std::pair<std::string, E>> v = __VA_ARGS__;                   \
            return v;                                                                              \
        }                                                                                          \
    };

} // namespace wm
