/*
 * Models one artifact as an actor record with an owner and a configuration row. The record is held
 * by the ActorInfo base and narrowed to ArtifactData on access, so the getters fall back to 0 or
 * false when it is null or of another kind.
 */
#include "world/artifact/artifact_info.h"

#include "protocol/records/property_list.h"
#include "world/player/player_base_info.h"

ArtifactData::ArtifactData(const qz::net::NetBase::property_list& entry, bool isUse)
    : configID(static_cast<std::int32_t>(entry.propertyId)), lev(entry.propertyVal), isUsing(isUse), isActive(true) {}

ArtifactInfo::ArtifactInfo(std::shared_ptr<ArtifactData> data, std::shared_ptr<PlayerBaseInfo> owner)
    : ActorInfo(std::move(data)), ownerInfo(std::move(owner)) {}

ArtifactInfo::ArtifactInfo(ConfigMng::RowPtr<::ArtifactRef> row, std::shared_ptr<PlayerBaseInfo> owner)
    : ActorInfo(std::make_shared<ArtifactData>()), ownerInfo(std::move(owner)), artifactRef(std::move(row)) {
    // Relies on the base constructor having stored the record created above, as the pointer is not
    // checked.
    ArtifactData* data = serverData();
    data->lev = 1;
    data->configID = artifactRef ? artifactRef->id : 0;
    data->isActive = false;
    data->isUsing = false;
}

void ArtifactInfo::Update(std::shared_ptr<ArtifactData> data, std::shared_ptr<PlayerBaseInfo> owner) {
    // The cached row is left alone: ArtifactRef compares its id with the new record's and looks it
    // up again when they differ.
    ActorInfo::serverData = std::move(data);
    ownerInfo = std::move(owner);
}

ArtifactData* ArtifactInfo::serverData() const {
    return dynamic_cast<ArtifactData*>(ActorInfo::serverData.get());
}

ConfigMng::RowPtr<::ArtifactRef> ArtifactInfo::ArtifactRef() {
    if (artifactRef && artifactRef->id == ConfigId()) return artifactRef;
    artifactRef = ConfigMng::Instance().GetArtifactRef(ConfigId());
    return artifactRef;
}

std::int32_t ArtifactInfo::ConfigId() const {
    const ArtifactData* data = serverData();
    return data ? data->configID : 0;
}

bool ArtifactInfo::IsUsing() const {
    const ArtifactData* data = serverData();
    return data && data->isUsing;
}
