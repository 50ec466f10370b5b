#include "script/lua_binder.h"

#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/lua/lua_vm.h"
#include "script/delegate_factory.h"

namespace LuaBinder {
namespace {

/// One visit to a module: its registrations run in this order, and then its callback constructors are added.
struct Section {
    /// The dotted path; empty for the global table.
    std::string_view module;
    std::vector<std::string_view> wraps;
};

// clang-format off
const Section sections[] = {
    {"", {"DebugLog",
          "BadWordChecker", "TweenHelper", "GameCenter", "SystemSettingMng", "SDK", "VornSdkHelper", "NetMsgMng",
          "SoundMng", "TextureLoader", "UtilsExport", "ListView", "GridView", "IEventTigger", "IButton", "IToggle",
          "ToggleRoot", "UIComponent", "ImageEffect", "ListViewCell", "GridViewCell", "UIModel3D", "UIDrag", "UIDrop",
          "IPrefab", "UIManager", "Rotate3DMenu", "ObjectHelper", "GuideMask", "GuideInstance", "TipsGuideInstance",
          "TipsGuideMask", "UIEffect", "SuperListViewVertical", "SpinWheel1", "EmojiHrefText", "EmojiInputField",
          "UIAnimation", "UITweenerSequence", "UITweener", "AtlasManager", "GameObjectSign", "UIEffectFly",
          "PolygonImage", "TypewriterEffect", "UIDepth", "GraphicDrawer", "ScrollRectControl", "TableView",
          "SuperTableView", "RichText", "Game", "FSMBase", "UIObject", "IResourceInstance", "SuperListViewBase",
          "BaseImage", "TableViewBase"}},
    {"System", {"DateTime"}},
    {"LuaBinding", {"InjectionPoint", "Injector"}},
    {"Engine", {"Component", "Transform", "Light", "SceneObject", "Application", "Time", "WebRequest", "Screen",
                "RenderSettings", "Input", "KeyCode", "Preferences", "Rect", "Behaviour", "ScriptBehaviour"}},
    {"Engine.UI", {"Selectable", "MaskableGraphic", "Graphic"}},
    {"Engine.UI.InputField", {"SubmitEvent"}},
    {"Engine.UI.Slider", {"SliderEvent"}},
    {"Engine.EventSystems", {"UIBehaviour", "EventTrigger"}},
    {"Engine.Events", {"StringEvent", "EventBase", "FloatEvent"}},
    {"Engine.Application"},
    {"Engine.UIRect"},
    {"QORV", {"InputField", "Text", "Slider", "Image", "UIRect", "CanvasGroup", "ScrollView"}},
    {"Tween"},
    {"ListView"},
    {"GridView"},
    {"IEventTigger"},
    {"IToggle"},
    {"IResourceInstance"},
    {"SuperListViewBase"},
    {"TableView"},
    {"SuperTableView"},
};
// clang-format on

using Wraps = std::multimap<std::string_view, void (*)(engine::LuaVm&)>;

Wraps& Announced() {
    static Wraps wraps;
    return wraps;
}

/// A misspelt name would otherwise leave its class out without a word.
void CheckAnnounced() {
    std::set<std::string_view> places;
    for (const Section& section : sections) places.insert(section.wraps.begin(), section.wraps.end());
    for (const auto& [name, registration] : Announced()) {
        if (!places.erase(name)) throw engine::LuaError(fmt::format("the bind step has no place for {}Wrap", name));
    }
}

void BindSection(engine::LuaVm& vm, const Section& section, std::string_view pathLeft) {
    if (!pathLeft.empty()) {
        const std::string_view name = pathLeft.substr(0, pathLeft.find('.'));
        vm.BeginModule(name);
        BindSection(vm, section, pathLeft.substr(std::min(pathLeft.size(), name.size() + 1)));
        vm.EndModule();
        return;
    }
    for (const std::string_view name : section.wraps) {
        if (const auto wrap = Announced().find(name); wrap != Announced().end()) wrap->second(vm);
    }
    DelegateFactory::AddConstructors(vm, section.module);
}

}  // namespace

Announcement::Announcement(std::string_view name, void (*registration)(engine::LuaVm& vm)) {
    Announced().emplace(name, registration);
}

void Bind(engine::LuaVm& vm) {
    const double start = engine::Time::Real();
    CheckAnnounced();
    vm.BeginModule();
    for (const Section& section : sections) BindSection(vm, section, section.module);
    vm.EndModule();
    engine::Log::Message("Register lua type cost time: {0}", static_cast<float>(engine::Time::Real() - start));
}

void BindAll(engine::LuaVm& vm) {
    Bind(vm);
    DelegateFactory::Init(vm);
}

std::vector<std::string_view> MissingWraps() {
    std::vector<std::string_view> missing;
    for (const Section& section : sections) {
        for (const std::string_view name : section.wraps) {
            if (!Announced().contains(name)) missing.push_back(name);
        }
    }
    return missing;
}

}  // namespace LuaBinder
