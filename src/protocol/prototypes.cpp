// The messages that the client's own code can receive. Every other one reaches only the scripts.

#include "net/msg_hander.h"
#include "protocol/messages/pt_action_d002.h"
#include "protocol/messages/pt_action_int_d003.h"
#include "protocol/messages/pt_action_string_d004.h"
#include "protocol/messages/pt_action_two_int_d012.h"
#include "protocol/messages/pt_arena_start_time_d230.h"
#include "protocol/messages/pt_clear_skill_cd_c00a.h"
#include "protocol/messages/pt_copy_exist_time_d223.h"
#include "protocol/messages/pt_copy_times_d206.h"
#include "protocol/messages/pt_create_usr_list_a107.h"
#include "protocol/messages/pt_crowd_num_d224.h"
#include "protocol/messages/pt_delete_usr_a109.h"
#include "protocol/messages/pt_entourage_create_model_f03a.h"
#include "protocol/messages/pt_entourage_die_f023.h"
#include "protocol/messages/pt_entourage_revive_f024.h"
#include "protocol/messages/pt_item_detail_info_f143.h"
#include "protocol/messages/pt_load_scene_finish_b005.h"
#include "protocol/messages/pt_login_a001.h"
#include "protocol/messages/pt_login_auth_succ_a110.h"
#include "protocol/messages/pt_login_ui_f182.h"
#include "protocol/messages/pt_main_boss_info_f165.h"
#include "protocol/messages/pt_main_scene_monster_wave_f204.h"
#include "protocol/messages/pt_main_scene_reset_f203.h"
#include "protocol/messages/pt_main_scene_result_f086.h"
#include "protocol/messages/pt_main_scene_status_f085.h"
#include "protocol/messages/pt_match_finish_d301.h"
#include "protocol/messages/pt_match_ready_cancel_d216.h"
#include "protocol/messages/pt_match_succ_d218.h"
#include "protocol/messages/pt_monster_affiliation_c01b.h"
#include "protocol/messages/pt_on_battle_heros_f090.h"
#include "protocol/messages/pt_on_scene_heros_f134.h"
#include "protocol/messages/pt_ping_a10a.h"
#include "protocol/messages/pt_queue_info_a104.h"
#include "protocol/messages/pt_req_create_usr_a006.h"
#include "protocol/messages/pt_req_delete_usr_a008.h"
#include "protocol/messages/pt_req_load_scene_b104.h"
#include "protocol/messages/pt_req_net_a003.h"
#include "protocol/messages/pt_ret_fast_copy_e127.h"
#include "protocol/messages/pt_ret_guide_tag_point_e129.h"
#include "protocol/messages/pt_say_notify_d202.h"
#include "protocol/messages/pt_scene_add_arrow_c014.h"
#include "protocol/messages/pt_scene_add_c002.h"
#include "protocol/messages/pt_scene_add_trap_c015.h"
#include "protocol/messages/pt_scene_chg_buff_c008.h"
#include "protocol/messages/pt_scene_copy_id_f138.h"
#include "protocol/messages/pt_scene_dec_c003.h"
#include "protocol/messages/pt_scene_delete_arrow_c016.h"
#include "protocol/messages/pt_scene_delete_trap_c017.h"
#include "protocol/messages/pt_scene_full_tips_d240.h"
#include "protocol/messages/pt_scene_hero_prop_change_f141.h"
#include "protocol/messages/pt_scene_hide_c020.h"
#include "protocol/messages/pt_scene_info_b106.h"
#include "protocol/messages/pt_scene_move_c001.h"
#include "protocol/messages/pt_scene_remove_buff_c009.h"
#include "protocol/messages/pt_scene_skill_effect_c006.h"
#include "protocol/messages/pt_sdk_auth_failed_a005.h"
#include "protocol/messages/pt_single_boss_result_f153.h"
#include "protocol/messages/pt_start_match_d217.h"
#include "protocol/messages/pt_stop_match_d215.h"
#include "protocol/messages/pt_submit_ready_d219.h"
#include "protocol/messages/pt_time_reward_f08e.h"
#include "protocol/messages/pt_update_base_d01d.h"
#include "protocol/messages/pt_update_camp_d21d.h"
#include "protocol/messages/pt_update_scene_usr_data_d222.h"
#include "protocol/messages/pt_usr_enter_b001.h"
#include "protocol/messages/pt_usr_enter_scene_b003.h"
#include "protocol/messages/pt_usr_info_b102.h"
#include "protocol/messages/pt_usr_list_a102.h"

namespace {

using Prototypes = std::vector<std::shared_ptr<qz::net::NetBase::Pt>>;

// Turns a list of message classes into a list of objects at compile time: OneOfEach<A, B>()
// becomes {A().createNew(), B().createNew()}. A class has to be complete here, with a default
// constructor and a createNew whose result converts to the shared pointer of the list. If one of
// these is lacking, the build fails, not the running client.
template <class... Messages>
Prototypes OneOfEach() {
    // The object made by Messages() is a temporary that serves only to call createNew; the list
    // holds what that call returns. The elements of a braced list are evaluated from left to
    // right, so the result has the order of the template arguments. With no arguments it would be
    // an empty list.
    return {Messages().createNew()...};
}

// Nothing in this file calls it. Its address is stored in the dispatcher's pointer when the
// variables of this file are initialized, and the list is built when someone calls through that
// pointer. The signature must therefore keep matching the pointer: no parameters, and the vector
// returned by value. No result is kept here, so a further call goes through createNew for the
// whole list again.
Prototypes MakePrototypes() {
    // To let the client's own code receive a further message, include its header above and add its
    // class here. The include alone has no effect, and a class left out is not reported by the
    // build. Nothing removes a name listed twice, which would give two entries. The classes stand
    // in the order of the codes that end their names, with letters after digits, so a109 comes
    // before a10a and that before a110; keeping to this makes a missing or repeated one easy to
    // spot.
    return OneOfEach<
        pt_login_a001, pt_req_net_a003, pt_sdk_auth_failed_a005, pt_req_create_usr_a006, pt_req_delete_usr_a008,
        pt_usr_list_a102, pt_queue_info_a104, pt_create_usr_list_a107, pt_delete_usr_a109, pt_ping_a10a,
        pt_login_auth_succ_a110, pt_usr_enter_b001, pt_usr_enter_scene_b003, pt_load_scene_finish_b005,
        pt_usr_info_b102, pt_req_load_scene_b104, pt_scene_info_b106, pt_scene_move_c001, pt_scene_add_c002,
        pt_scene_dec_c003, pt_scene_skill_effect_c006, pt_scene_chg_buff_c008, pt_scene_remove_buff_c009,
        pt_clear_skill_cd_c00a, pt_scene_add_arrow_c014, pt_scene_add_trap_c015, pt_scene_delete_arrow_c016,
        pt_scene_delete_trap_c017, pt_monster_affiliation_c01b, pt_scene_hide_c020, pt_action_d002, pt_action_int_d003,
        pt_action_string_d004, pt_action_two_int_d012, pt_update_base_d01d, pt_say_notify_d202, pt_copy_times_d206,
        pt_stop_match_d215, pt_match_ready_cancel_d216, pt_start_match_d217, pt_match_succ_d218, pt_submit_ready_d219,
        pt_update_camp_d21d, pt_update_scene_usr_data_d222, pt_copy_exist_time_d223, pt_crowd_num_d224,
        pt_arena_start_time_d230, pt_scene_full_tips_d240, pt_match_finish_d301, pt_ret_fast_copy_e127,
        pt_ret_guide_tag_point_e129, pt_entourage_die_f023, pt_entourage_revive_f024, pt_entourage_create_model_f03a,
        pt_main_scene_status_f085, pt_main_scene_result_f086, pt_time_reward_f08e, pt_on_battle_heros_f090,
        pt_on_scene_heros_f134, pt_scene_copy_id_f138, pt_scene_hero_prop_change_f141, pt_item_detail_info_f143,
        pt_single_boss_result_f153, pt_main_boss_info_f165, pt_login_ui_f182, pt_main_scene_reset_f203,
        pt_main_scene_monster_wave_f204>();
}

// The dispatcher lies in the layer below and cannot name these classes.
[[maybe_unused]] const bool installed = (MsgHander::makePrototypes = &MakePrototypes) != nullptr;

}  // namespace
