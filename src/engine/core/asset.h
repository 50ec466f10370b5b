#pragma once

#include "engine/core/object.h"

namespace engine {

/// A mesh, material, texture, clip or piece of data. It lives until it is destroyed, or until the end of a frame
/// finds no Ref to it.
class Asset : public Object {
public:
    Asset() { CountRefs(); }

    const std::string& Name() const final { return assetName; }
    void SetName(std::string name) final { assetName = std::move(name); }

private:
    void Dispose() final { Bury(); }
    Object* CountedOwner() final { return this; }

    std::string assetName;
};

template <std::derived_from<Asset> T, class... Args>
Ref<T> MakeAsset(Args&&... args) {
    return new T(std::forward<Args>(args)...);
}

}  // namespace engine
