#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/behaviour.h"
#include "engine/core/frame.h"

namespace test {

/// Notes each of its hooks as "object.hook", and runs what the test has planned for that note.
class Probe : public engine::Behaviour {
public:
    static inline std::vector<std::string> notes;
    static inline std::map<std::string, std::function<void(Probe&)>> plans;

    static std::vector<std::string> TakeNotes() { return std::exchange(notes, {}); }

    /// An object with a probe, below `parent` if there is one.
    static engine::Ref<engine::SceneObject> Make(std::string name,
                                                 const engine::Ref<engine::SceneObject>& parent = {}) {
        const auto object = engine::SceneObject::Create(std::move(name));
        if (parent) object->GetTransform().SetParent(&parent->GetTransform());
        object->AddComponent<Probe>();
        return object;
    }

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    void Note(const char* hook) {
        notes.push_back(Name() + "." + hook);
        if (auto plan = plans.extract(notes.back())) plan.mapped()(*this);
    }
};

/// Ends the test's probes while the notes are still its own, so that the next test starts with none and no plans.
class ProbeTest : public testing::Test {
protected:
    void TearDown() override {
        engine::Frame::Restart();
        Probe::notes.clear();
        Probe::plans.clear();
    }
};

}  // namespace test
