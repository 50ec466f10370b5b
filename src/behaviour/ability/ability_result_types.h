#pragma once

/// How the server says a hit landed: the attack side of a skill result (`atk_sort`).
enum class AttackResultType {
    ATT_SORT_NARMAL = 0,
    ATT_SORT_DODGE = 1,
    ATT_SORT_CRIT = 2,
    ATT_SORT_HIGHDEF = 3,
    ATT_SORT_IMMUNO = 4,
};

/// What a hit did to its target: the defence side of a skill result (`def_sort`). There is no value 2.
enum class DefResultType {
    DEF_SORT_NO = 0,
    DEF_SORT_TREAT = 1,
    DEF_SORT_STIFLE = 3,
    DEF_SORT_KICK2 = 4,
    DEF_SORT_KICK = 5,
    DEF_SORT_UNTREAT = 6,
    DEF_SORT_NOKICKDOWN = 7,
    DEF_SORT_NOSTIFLE = 8,
    DEF_SORT_NOKICK = 9,
    DEF_SORT_ADDMP = 10,
    DEF_SORT_DELMP = 11,
};
