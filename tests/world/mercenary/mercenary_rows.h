#pragma once

// The rows that the mercenary tests share.

namespace test {

/// 1203 is a complete mercenary of profession 4; its equipment names a weapon twice, a helmet and an unknown item.
inline const char* kEntourageRows = R"([
    {"id": 1203, "type": 2, "profession": 4, "sex": 1, "equipList": [501, 502, 503, 999], "res_name": "hero_a",
     "paceSpeed": 4, "modelScale": 1.5, "nameHeigiht": 2.6, "model_r": 0.7, "previewPostion": [1, 2, 3],
     "previewRotation": [0, 180, 0], "fivestar_eff": [{"hitPoint": "chest", "starEff": "five"}],
     "sixstar_eff": [{"hitPoint": "chest", "starEff": "six"}], "tenstar_eff": [{"hitPoint": "chest", "starEff": "ten"}]}])";
inline const char* kItemRows = R"([
    {"id": 501, "equip_model": "sword", "showType": 1, "oldSort": 5},
    {"id": 502, "equip_model": "0", "showType": 0, "oldSort": 5},
    {"id": 503, "equip_model": "helm", "showType": 0, "oldSort": 1}])";
inline const char* kOccupationRows = R"([{"id": 4, "energy_bar": ["Icons", "rage"]}])";

/// Item 101 has skills 3001 and 3002, profession 1203 at level 7 has 3003, and item 666 breaks the script.
inline const char* kSkillScript = R"(
    asked = {}
    function HeroMgr.GetFightHeroSkillCfg(id, level)
        asked[#asked + 1] = tostring(id) .. "/" .. tostring(level)
        if id == 101 then return {3001, 3002} end
        if id == 1203 and level == 7 then return {3003} end
        if id == 666 then error("broken hero") end
        return nil
    end
    function Asked() local seen = table.concat(asked, " ") asked = {} return seen end
)";

}  // namespace test
