#pragma once

#include <vector>

#include "engine/core/behaviour.h"

/// Scatters copies of one of its sources around itself whenever it is enabled: the first at the centre, the others
/// round the four quarters of a disc, each shown after a delay of its own. Disabling it destroys the copies.
class DropManager : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DropManager>& fields);

    /// From minCountSize to maxCountSize - 1.
    int CountSize() const;
    /// One of the sources; without any, an error and a new empty object.
    engine::Ref<engine::SceneObject> GetRandomSource() const;
    void Play();

    float areaRadius = 5;
    /// Only the editor's marker uses it.
    float birthHeight = 5;
    int maxCountSize = 5;
    int minCountSize = 4;
    float maxDelayTime = 0.8f;
    float minDelayTime = 0;
    std::vector<engine::Ref<engine::SceneObject>> preSources;
    engine::Ref<engine::SceneObject> bottomObj;
    std::vector<engine::Ref<engine::SceneObject>> templist;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// In the editor, marks the scatter area: a flat box at `birthHeight` and a sphere of `areaRadius`.
    void OnUpdate() override;
};
