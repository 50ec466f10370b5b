#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "net/pt.h"

namespace qz::net::NetBase {

struct PtRigstInfo {
    std::function<std::shared_ptr<Pt>()> CreateNewFun;
    std::function<void(const std::shared_ptr<Pt>&)> ProcessPtFun;
};

/// A simple registry with one maker and one handler for each message id. It is independent of MsgHander.
class ptMng {
public:
    static ptMng& GetInstance();

    /// The first registration of an id stays.
    void RegistPt(std::uint16_t pt_id, decltype(PtRigstInfo::CreateNewFun) CreateNewFun,
                  decltype(PtRigstInfo::ProcessPtFun) ProcessPtFun);
    void UnregistPt(std::uint16_t pt_id);
    void ClearRegistPt();

    /// Decodes a payload; null for an id that is not registered.
    std::shared_ptr<Pt> MakePt(std::uint16_t pt_id, std::uint32_t pt_seq, ByteView data) const;

    /// Calls the handler of the message's id, if there is one.
    void PrcPt(const std::shared_ptr<Pt>& pt) const;

private:
    std::unordered_map<std::uint16_t, PtRigstInfo> dicPts;
};

}  // namespace qz::net::NetBase
