#pragma once
// The one lasting keeper of the loaded map. A map (one scene per hunting ground) is loaded as
// the single scene; the menu and the mission are loaded on top of it, so the map stays while
// the player goes between them on one ground and is replaced only when the ground changes.
// The first handler becomes Instance and survives scene loads; a later one destroys itself.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Event.h>

namespace qm {

class AsyncOperation;

class SceneHandler : public Component {
public:
    /// A notification called once: Fire calls every listener subscribed before it and forgets
    /// them all before calling, so a listener that subscribes again (or makes it fire again)
    /// waits for the next one. Keep the subscription while listening; a listener that goes
    /// away unsubscribes with it.
    class OneShot {
    public:
        /// Adds a listener for the next Fire.
        [[nodiscard]] Subscription Subscribe(std::function<void()> listener) { return next_->Subscribe(std::move(listener)); }
        /// Listeners waiting.
        std::size_t Count() const { return next_->Count(); }

    private:
        friend class SceneHandler;
        void Fire();
        std::unique_ptr<Event<>> next_ = std::make_unique<Event<>>();
    };

    /// The handler, or nullptr before one woke (or after it was destroyed).
    static SceneHandler* Instance();
    /// Creates an object "SceneHandler" with a handler of these map scene names in the active
    /// scene (or the kept objects); it keeps itself across loads when it wakes.
    static SceneHandler* Create(std::vector<std::string> maps);

    /// Names of the map scenes loaded (or loading) through this handler; normally just the map.
    std::vector<std::string> LoadedScenes;
    /// The map scene's name for each map id (a hunting ground's MapID); set by the scene.
    std::vector<std::string> mapsName;
    /// The map scene asked for last.
    std::string prevMap;
    /// Fires once when the requested map is (or already was) loaded, then forgets its listeners.
    OneShot OnLoadLevel;

    /// Makes the map of id currentMap the loaded map. When it is loaded already, OnLoadLevel
    /// fires at once and nothing is returned; otherwise its single-mode load is started and
    /// returned, and OnLoadLevel fires when it completes. An id outside mapsName takes the
    /// first map (logged); a map that is not a registered scene is logged and nothing changes
    /// (nothing is returned then either: ask CanLoad first to tell the two apart).
    std::shared_ptr<AsyncOperation> LoadMap(int currentMap);
    /// Makes the first entry of LoadedScenes, when there is one, the active scene.
    void SetAcive();

    /// The map scene's name for a map id; an id outside mapsName names the first map. Empty
    /// when mapsName is.
    std::string MapName(int currentMap) const;
    /// True when LoadMap(currentMap) can load or find a map: its name is a registered scene.
    bool CanLoad(int currentMap) const;
    /// True when the map of currentMap is loaded (or loading) through this handler.
    bool IsLoaded(int currentMap) const;

    /// Becomes Instance and survives scene loads, or removes itself when one exists.
    void Awake() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;

private:
    bool Listed(const std::string& name) const;
};

} // namespace qm
