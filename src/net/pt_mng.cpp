/*
 * Maps message ids to a maker and a handler: MakePt turns a payload into a message, and PrcPt
 * hands a message to its handler.
 */
#include "net/pt_mng.h"

namespace qz::net::NetBase {

ptMng& ptMng::GetInstance() {
    static ptMng mng;
    return mng;
}

void ptMng::RegistPt(std::uint16_t pt_id, decltype(PtRigstInfo::CreateNewFun) CreateNewFun,
                     decltype(PtRigstInfo::ProcessPtFun) ProcessPtFun) {
    // A known id keeps its entry, so replacing one takes UnregistPt first.
    dicPts.try_emplace(pt_id, PtRigstInfo{std::move(CreateNewFun), std::move(ProcessPtFun)});
}

void ptMng::UnregistPt(std::uint16_t pt_id) {
    dicPts.erase(pt_id);
}

void ptMng::ClearRegistPt() {
    dicPts.clear();
}

std::shared_ptr<Pt> ptMng::MakePt(std::uint16_t pt_id, std::uint32_t pt_seq, ByteView data) const {
    const auto found = dicPts.find(pt_id);
    if (found == dicPts.end()) return nullptr;

    std::shared_ptr<Pt> pt = found->second.CreateNewFun();
    // A DecodeError for a short payload passes through to the caller.
    pt->fromBinary(data);
    pt->seq = pt_seq;
    return pt;
}

void ptMng::PrcPt(const std::shared_ptr<Pt>& pt) const {
    // The lookup uses the id that the message carries, so a maker must set the id it is registered
    // under.
    const auto found = dicPts.find(pt->GetID());
    if (found == dicPts.end()) return;

    // A copy, since the handler may unregister itself.
    const auto process = found->second.ProcessPtFun;
    process(pt);
}

}  // namespace qz::net::NetBase
