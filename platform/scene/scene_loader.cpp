/*
 * Turns scene and template JSON into object trees, and places template copies in the world. Both
 * build functions record duplicate keys, build the objects recursively, resolve the deferred
 * references, and then run the component checks; any error discards the whole tree. buildObject
 * creates an object or expands its template, applyObject lays the JSON keys over it, and
 * applyComponent fills or adds its components. Errors gather in the LoadContext instead of
 * stopping the build, so one pass can report several. The context's current object and path must
 * be set again after each nested build, because children change them.
 */
#include "platform/scene/scene_loader.h"

#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/objects/world.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/load_context.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace wm {

using Json = nlohmann::json;

namespace {

// Depths 0 to 48 pass. Expanding a template costs a level too: an instance at depth 3 has its
// template's root built at depth 4.
constexpr int kMaxDepth = 48; // also stops a template that contains itself

// A key that applyObject reads must also be listed here, or it is reported as unknown.
const std::set<std::string> kObjectKeys = {"name",     "active",   "tag",     "layer",
                                           "position", "rotation", "scale",   "components",
                                           "children", "template", "comment", "turnY"};

SceneLoader::TagCheck g_tagCheck = nullptr;

void discard(std::vector<std::shared_ptr<GameObject>>& roots) {
    for (auto& r : roots)
        GameObject::destroyImmediate(r.get());
    roots.clear();
}

// The rules components declare over their loaded values, once references are resolved.
void checkComponents(GameObject& o, const std::string& path, LoadContext& ctx) {
    auto& registry = ComponentRegistry::instance();
    for (auto& c : o.components())
        if (auto problem = registry.problemOf(*c); !problem.empty()) {
            // Set only when there is a problem, so the error line names this object and not the
            // last one resolved.
            ctx.setCurrentObject(&o, path);
            ctx.error(fmt::format("{}: {}", registry.nameOf(*c), problem));
        }
    for (auto& child : o.children())
        checkComponents(*child, path + "/" + child->name(), ctx);
}

void checkAll(const std::vector<std::shared_ptr<GameObject>>& roots, LoadContext& ctx) {
    // Values that failed to load would only add misleading follow-up problems.
    if (ctx.failed()) return; // the values are not all there
    for (auto& r : roots)
        checkComponents(*r, r->name(), ctx);
}

} // namespace

void SceneLoader::setTagCheck(TagCheck check) {
    g_tagCheck = check;
}

BuildResult SceneLoader::buildScene(const std::string& text, const std::string& file) {
    BuildResult result;
    std::string refused;
    auto data = JsonLimits::parse(text, refused);
    if (!refused.empty()) {
        result.error = file + ": " + refused;
        return result;
    }
    // contains() comes before operator[], which on a non-const object would insert a missing key
    // as null.
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        result.error = file + ": expected {\"objects\": [...]}";
        return result;
    }
    LoadContext ctx(file, &TemplateLibrary::instance());
    ctx.noteDuplicates(data, DuplicateKeys::find(text));
    // A failed object is skipped but its error stays in the context, so the loop can go on to find
    // more errors and the scene still fails at the end.
    for (auto& j : data["objects"]) {
        auto o = buildObject(j, nullptr, "", ctx, 0);
        if (o) {
            result.roots.push_back(o);
            ctx.roots.push_back(o.get());
        }
    }
    // Waits until all roots are listed, so an object may refer to a root that comes later in the
    // file.
    ctx.runDeferred();
    ctx.warnUnreadDuplicates();
    checkAll(result.roots, ctx);
    if (ctx.failed()) {
        result.error = ctx.summary();
        discard(result.roots);
    }
    return result;
}

BuildResult SceneLoader::buildTemplate(const Template& t) {
    BuildResult result;
    LoadContext ctx(t.file, &TemplateLibrary::instance());
    ctx.noteDuplicates(t.data, t.duplicateKeys);
    // Listing the template itself catches direct self-use at the first nested mention, before the
    // depth limit does.
    ctx.openTemplates.push_back(t.name);
    auto o = buildObject(t.data, nullptr, "", ctx, 0);
    if (o) {
        result.roots.push_back(o);
        ctx.roots.push_back(o.get());
    }
    ctx.runDeferred();
    ctx.warnUnreadDuplicates();
    checkAll(result.roots, ctx);
    if (ctx.failed()) {
        result.error = ctx.summary();
        discard(result.roots);
    }
    return result;
}

GameObject* SceneLoader::instantiate(const TemplateRef& t, Transform* parent,
                                     std::optional<Vec3> worldPosition) {
    if (!t) {
        Log::error("instantiate: no template");
        return nullptr;
    }
    auto built = buildTemplate(*t);
    if (!built.ok()) {
        Log::error("template load failed: {}", built.error);
        return nullptr;
    }
    // A build that is ok has exactly one root, as buildObject records an error whenever it returns
    // null.
    auto root = built.roots.front();
    // Placed before it goes live, so Awake already sees its position.
    if (worldPosition) {
        Vec3 local = *worldPosition;
        // x and y go through the parent's inverse transform, while z is a plain offset: world z 5
        // under a parent at z 2 gives local z 3.
        if (parent)
            local = {parent->inverseTransformPoint(worldPosition->xy()),
                     worldPosition->z - parent->position().z};
        root->transform().setLocalPosition(local);
    }
    if (parent)
        root->transform().setParent(parent, false);
    else
        World::current().addRoot(root);
    // The local shared_ptr ends here, so the returned pointer lives only as long as the parent or
    // the world keeps the object.
    return root.get();
}

std::shared_ptr<GameObject> SceneLoader::buildObject(const Json& j, GameObject* parent,
                                                     const std::string& parentPath,
                                                     LoadContext& ctx, int depth) {
    // Until a template instance has its name, errors call it after its template.
    auto stringKey = [&](const char* key) -> std::optional<std::string> {
        if (j.is_object() && j.contains(key) && j[key].is_string())
            return j[key].get<std::string>();
        return std::nullopt;
    };
    // An object with only "template": "Cow" under Farm is called Farm/Cow in errors until the
    // template's own name is known.
    std::string name = stringKey("name").value_or(stringKey("template").value_or("GameObject"));
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // There is no object yet, but the path is set so that the failures below can name their place.
    ctx.setCurrentObject(nullptr, path);
    if (!j.is_object()) {
        ctx.error("an object must be a JSON object");
        return nullptr;
    }
    if (depth > kMaxDepth) {
        ctx.error("objects nest too deep (a template containing itself?)");
        return nullptr;
    }
    std::shared_ptr<GameObject> o;
    if (j.contains("template")) {
        if (!j["template"].is_string()) {
            ctx.error("\"template\" must be a template name");
            return nullptr;
        }
        auto templateName = j["template"].get<std::string>();
        // Catches indirect loops as well: if A uses B and B uses A, the second A is already in the
        // list.
        if (std::count(ctx.openTemplates.begin(), ctx.openTemplates.end(), templateName)) {
            ctx.error(fmt::format("template '{}' contains itself", templateName));
            return nullptr;
        }
        std::string why;
        auto t = ctx.templates()->get(templateName, &why);
        if (!t) {
            ctx.error(fmt::format("unknown template '{}' ({})", templateName, why));
            return nullptr;
        }
        // The template gets its own context, so its errors name its own file and its root paths
        // are looked up in its own tree, not in the file that places it.
        LoadContext inner(t->file, ctx.templates());
        inner.noteDuplicates(t->data, t->duplicateKeys);
        inner.openTemplates = ctx.openTemplates;
        inner.openTemplates.push_back(templateName);
        o = buildObject(t->data, nullptr, "", inner, depth + 1);
        if (o) inner.roots.push_back(o.get());
        // Runs before the placing file's overrides, so the template's paths still match its own
        // names even if the instance is renamed afterwards.
        inner.runDeferred();
        inner.warnUnreadDuplicates();
        // Copying the errors outward makes the outer build fail too, with both the placing object
        // and the template's file in the line.
        for (auto& e : inner.errors())
            ctx.error("in template: " + e);
        if (!o) return nullptr;
        if (!j.contains("name"))
            path = parentPath.empty() ? o->name() : parentPath + "/" + o->name();
    } else {
        o = GameObject::createDetached(name);
    }
    // The children loop ignores the returned pointer, so this attachment is what keeps a child
    // alive.
    if (parent) parent->attachChild(o);
    // Replaces the template file on the instance's root only; objects inside the template keep the
    // file they were read from.
    o->sourceFile_ = ctx.sharedFile(); // a template's instance: where it was placed
    ctx.setCurrentObject(o.get(), path);
    applyObject(j, *o, ctx, depth);
    return o;
}

void SceneLoader::applyObject(const Json& j, GameObject& o, LoadContext& ctx, int depth) {
    // Copied because building children overwrites the context's path; it is put back after each
    // one.
    std::string path = ctx.currentPath();
    for (auto& [key, value] : j.items())
        if (!kObjectKeys.count(key)) ctx.error(fmt::format("unknown key '{}'", key));
    // Takes this object's own entry only; duplicates inside a component are taken by
    // applyComponent.
    for (auto& key : ctx.takeDuplicates(j))
        ctx.warning(fmt::format("key '{}' is given twice; the last one is used", key));
    if (j.contains("name")) {
        std::string n;
        if (FieldCodec<std::string>::read(j["name"], n, ctx)) o.setName(n);
    }
    if (j.contains("active")) {
        bool a = true;
        // Each setting is written only after a successful read, so a missing or bad value leaves
        // what the object or its template had.
        if (FieldCodec<bool>::read(j["active"], a, ctx)) o.activeSelf_ = a;
    }
    if (j.contains("tag")) {
        std::string t;
        if (FieldCodec<std::string>::read(j["tag"], t, ctx)) {
            // Refused here as the tag lookups would refuse it later, mid-game.
            if (std::string why = g_tagCheck ? g_tagCheck(t) : std::string(); !why.empty())
                ctx.error(why);
            else
                o.setTag(t);
        }
    }
    if (j.contains("layer")) {
        int l = 0;
        if (FieldCodec<int>::read(j["layer"], l, ctx)) {
            if (l < 0 || l > 31)
                ctx.error(fmt::format("layer {} is outside 0..31", l));
            else
                o.setLayer(l);
        }
    }
    auto& t = o.transform();
    if (j.contains("position")) {
        Vec3 p;
        if (FieldCodec<Vec3>::read(j["position"], p, ctx)) t.setLocalPosition(p);
    }
    if (j.contains("rotation")) {
        float r = 0;
        if (FieldCodec<float>::read(j["rotation"], r, ctx)) t.setLocalRotation(r);
    }
    if (j.contains("turnY")) {
        float turn = 0;
        if (FieldCodec<float>::read(j["turnY"], turn, ctx)) t.setLocalTurnY(turn);
    }
    if (j.contains("scale")) {
        Vec2 s{1, 1};
        float u = 1;
        // A single number scales both axes: 2 becomes {2, 2}.
        if (j["scale"].is_number()) {
            if (FieldCodec<float>::read(j["scale"], u, ctx)) t.setLocalScale({u, u});
        } else if (FieldCodec<Vec2>::read(j["scale"], s, ctx)) {
            t.setLocalScale(s);
        }
    }
    if (j.contains("components")) {
        if (!j["components"].is_array())
            ctx.error("\"components\" must be a list");
        else {
            // The n-th component of a type in this list merges into the n-th one the object
            // already has (a template's), or is added: one object may carry several of a type.
            std::map<std::string, int> seen;
            for (auto& c : j["components"]) {
                int occurrence = 0;
                // For types A, B, A the occurrences are 0, 0, 1. A malformed entry keeps 0 and is
                // reported by applyComponent.
                if (c.is_object() && c.contains("type") && c["type"].is_string())
                    occurrence = seen[c["type"].get<std::string>()]++;
                applyComponent(c, o, ctx, occurrence);
                ctx.setCurrentObject(&o, path);
            }
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array())
            ctx.error("\"children\" must be a list");
        else
            for (auto& c : j["children"]) {
                // Children are always added next to those from a template; unlike components, they
                // are not merged by name.
                buildObject(c, &o, path, ctx, depth + 1);
                ctx.setCurrentObject(&o, path);
            }
    }
}

void SceneLoader::applyComponent(const Json& j, GameObject& o, LoadContext& ctx, int occurrence) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        ctx.error("a component needs a \"type\"");
        return;
    }
    auto typeName = j["type"].get<std::string>();
    auto& registry = ComponentRegistry::instance();
    auto* type = registry.find(typeName);
    if (!type) {
        ctx.error(fmt::format("unknown component '{}'", typeName));
        return;
    }
    Component* target = nullptr;
    int same = 0;
    // Only the exact type counts, not derived ones. With two of the type present, occurrence 1
    // picks the second, and occurrence 2 finds none, so a new one is made.
    for (auto& c : o.components())
        if (const Component& existing = *c; std::type_index(typeid(existing)) == type->type)
            if (same++ == occurrence) {
                target = c.get();
                break;
            }
    if (!target) {
        auto created = type->create();
        // The raw pointer is taken before ownership moves to the object.
        target = created.get();
        o.attachComponent(std::move(created));
    }
    for (auto& [key, value] : j.items()) {
        if (key == "type" || key == "comment") continue;
        // Handled ahead of the field lookup, so a component's own field called "enabled" would not
        // be reached.
        if (key == "enabled") {
            bool e = true;
            if (FieldCodec<bool>::read(value, e, ctx)) target->enabled_ = e;
            continue;
        }
        auto* field = registry.findField(*type, key);
        if (!field) {
            ctx.error(fmt::format("component '{}' has no field '{}'", typeName, key));
            continue;
        }
        // Besides naming the field in errors, this is what defer() stores, so a reference that
        // fails later still names its field.
        ctx.setCurrentField(typeName + "." + key);
        // The count shows whether the reader explained its failure; "bad value" is added only when
        // it did not.
        std::size_t before = ctx.errors().size();
        if (!field->read(*target, value, ctx) && ctx.errors().size() == before)
            ctx.error("bad value");
        // Cleared so that later errors on this object are not blamed on this field.
        ctx.setCurrentField({});
    }
    // Which of the two values was meant is unknown: the component waits switched off.
    if (auto twice = ctx.takeDuplicates(j); !twice.empty()) {
        ctx.warning(fmt::format("component '{}' names '{}' twice; it is left switched off",
                                typeName, twice.front()));
        // Comes after the key loop, so it wins over an "enabled": true in the same data.
        target->enabled_ = false;
    }
}

} // namespace wm
