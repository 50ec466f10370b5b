#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/config_mng.h"
#include "world/data/actor_data.h"
#include "world/data/actor_info.h"

class PlayerBaseInfo;
struct ArtifactRef;

namespace qz::net::NetBase {
struct property_list;
}

/// The server's record of one artifact, in the shape of the actors' records.
class ArtifactData : public ActorData {
public:
    ArtifactData() = default;
    /// An active artifact from a property entry: its id is the configuration id, its value the level.
    ArtifactData(const qz::net::NetBase::property_list& entry, bool isUse);

    std::int32_t configID = 0;
    std::int32_t lev = 1;
    bool isUsing = false;
    bool isActive = false;
};

/// The data model of one artifact and its owner. Nothing in the client makes one yet; it is the shape the artifact
/// screens of the scripts' side expect.
class ArtifactInfo : public ActorInfo {
public:
    ArtifactInfo(std::shared_ptr<ArtifactData> data, std::shared_ptr<PlayerBaseInfo> owner);
    /// An inactive, unused artifact of level 1 from its row.
    ArtifactInfo(ConfigMng::RowPtr<::ArtifactRef> row, std::shared_ptr<PlayerBaseInfo> owner);

    void Update(std::shared_ptr<ArtifactData> data, std::shared_ptr<PlayerBaseInfo> owner);
    void UpdateCDstate(bool isCD) { IsInCD = isCD; }
    bool IsCD() const { return IsInCD; }

    /// The record as an artifact's, or null.
    ArtifactData* serverData() const;
    /// The cached row while it matches the record's configuration id; else looked up again and cached, even as null.
    ConfigMng::RowPtr<::ArtifactRef> ArtifactRef();
    std::int32_t ConfigId() const;
    bool IsUsing() const;
    std::string ArtifactName() const { return {}; }
    std::int32_t AutomaticLev() const { return 0; }

    std::shared_ptr<PlayerBaseInfo> ownerInfo;
    bool IsInCD = false;
    ConfigMng::RowPtr<::ArtifactRef> artifactRef;
};
