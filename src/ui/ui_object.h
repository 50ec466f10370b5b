#pragma once

#include "engine/core/behaviour.h"

/// The base of every UI component that lives on in a panel across the UI manager's panel cache.
class UIObject : public engine::Behaviour {
public:
    /// The panel has been taken out of the cache and shown again.
    virtual void OnUiReuse() {}
    /// The panel is being parked in the cache.
    virtual void OnUiCache() {}
};
