#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "foundation/pools/pool_errors.h"

/// A fixed number of items, lent out by handle. Use it as exPool or exGameObjectPool.
template <class Handle>
class FixedPool {
public:
    /// Null, with an error in the log, when all are out.
    Handle Request() {
        if (data.empty()) {
            engine::Log::Error(PoolErrors::kNoFreeItem);
            return nullptr;
        }
        Handle item = std::move(data.back());
        data.pop_back();
        return item;
    }

    /// Does nothing while all are free. An item that is free already is refused with an error: else two users would
    /// get it. Nothing, which is what every slot of a pool without a template holds, is taken back as it comes.
    void Return(Handle item) {
        if (item != Handle{} && std::find(data.begin(), data.end(), item) != data.end()) {
            return engine::Log::Error(PoolErrors::kReleasedTwice);
        }
        if (data.size() < initData.size()) data.push_back(std::move(item));
    }

    /// Counts every item as free again.
    void Reset() { data = initData; }

protected:
    template <class Maker>
    void Fill(int count, Maker make) {
        initData.clear();
        for (int i = 0; i < count; ++i) initData.push_back(make());
        Reset();
    }

    std::vector<Handle> initData;

private:
    std::vector<Handle> data;  // the free ones
};

template <class T>
class exPool : public FixedPool<std::shared_ptr<T>> {
public:
    void Init(int size) {
        this->Fill(size, [] { return std::make_shared<T>(); });
    }
};
