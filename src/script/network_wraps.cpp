// The network facade.

#include "net/net_msg_mng.h"
#include "script/wrap.h"

MIREL_WRAP(NetMsgMng) {
    vm.Class<NetMsgMng>("NetMsgMng")
        .Function<&NetMsgMng::CreateNewSerializeID>("CreateNewSerializeID")
        .Function<&NetMsgMng::CreateNewUnLockSerializeID>("CreateNewUnLockSerializeID")
        .Function<&NetMsgMng::ResetSerializeID>("ResetSerializeID")
        .Function<&NetMsgMng::ResetUnLockSerializeID>("ResetUnLockSerializeID")
        .Function<&NetMsgMng::CreateNew>("CreateNew")
        .Function<&NetMsgMng::ReCreateNetCenter>("ReCreateNetCenter")
        .Function<&NetMsgMng::ConectServer>("ConectServer", {.defaults = {static_cast<int>(NetMsgMng::kDefaultPort)}})
        .Function<Pick<void(const NetMsgMng::Pt*)>(&NetMsgMng::SendMsg)>("SendMsg")
        .Function<&NetMsgMng::SendLuaMsg>("SendLuaMsg")
        .Function<&NetMsgMng::b2f>("b2f")
        .Function<&NetMsgMng::f2b>("f2b")
        .Function<&NetMsgMng::ConectClose>("ConectClose")
        .Function<&NetMsgMng::ForceConnectClose>("ForceConnectClose")
        .New();
}
