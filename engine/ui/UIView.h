#pragma once
// What a layout built: its root and a way for code to find the elements it binds behaviour
// to, by name. A lookup that finds nothing, or more than one element, leaves an error in the
// view (with the layout's file and, where known, the element's line), so a scene builder can
// bind everything and then refuse a screen that lacks a part it needs, in one message.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <engine/core/GameObject.h>

namespace qm {

class RectTransform;

class UIView {
public:
    /// Where each built object came from: "ui/hud.xml:12".
    using Origins = std::unordered_map<const GameObject*, std::string>;

    UIView() = default;
    /// A view of root's tree; file names the layout in messages.
    UIView(RectTransform* root, std::string file, std::shared_ptr<const Origins> origins = nullptr);

    /// The root the elements were built under (the canvas, the parent, or a template's
    /// instance); nullptr when nothing was built.
    RectTransform* root() const { return root_; }
    /// The root's object, or nullptr.
    GameObject* rootObject() const;

    /// The element at a path below the root: "Title", or "Card/Title" when a name is not
    /// unique on its own. Each step is the one element of that name anywhere below the step
    /// before. nullptr, and an error, when none or several answer.
    RectTransform* Find(std::string_view path);
    /// The element's object, as Find.
    GameObject* Object(std::string_view path);
    /// A component on the element at path (the loader's Image, Text, Button, ...); nullptr,
    /// and an error, when the element or the component is missing.
    template <typename T> T* Get(std::string_view path) {
        GameObject* o = Object(path);
        if (!o) return nullptr;
        T* c = o->GetComponent<T>();
        if (!c) Missing(path, *o, typeid(T));
        return c;
    }

    /// Records a fault of the binding code's own ("no panel named Loading"), in the view's file.
    void Fail(std::string message);
    /// True while no lookup or Fail has gone wrong.
    bool ok() const { return errors_.empty(); }
    /// Every error so far, each naming the file (and line, when known).
    const std::vector<std::string>& errors() const { return errors_; }
    /// The errors as one text, one a line; empty when ok.
    std::string error() const;
    /// Where an object was built from ("ui/hud.xml:12"), or the file alone.
    std::string OriginOf(const GameObject& o) const;

private:
    void Missing(std::string_view path, const GameObject& o, const std::type_info& type);

    RectTransform* root_ = nullptr;
    std::string file_;
    std::shared_ptr<const Origins> origins_;
    std::vector<std::string> errors_;
};

} // namespace qm
