#pragma once

#include <memory>

struct pt_req_load_scene_b104;

/// Moves the player into a limbo copy of the scene that it is already in: the records of the scene go, the entry is
/// reported as done, and the stage with its loaded scene stays. Also asks the server for such a move.
class LimboMng {
public:
    /// The one that the root component holds, or a new one.
    static std::shared_ptr<LimboMng> CreateNew();

    /// It has no message handlers.
    void Init() {}
    void UnRegist() {}

    /// The server's order to enter a limbo copy; the main player manager has stored it in the player's record.
    void C2C_TransToLimbo(const pt_req_load_scene_b104& message);
    /// Asks for the limbo copy.
    void C2S_ApplyTransLimbo(int limboID);
    void OnEnterLimbo(int limboID) { C2S_ApplyTransLimbo(limboID); }
};
