#pragma once

/// How every recycling view lets go of a live cell. The caller has already taken the cell off all its lists, so the
/// invalid handler that `release` raises may reload the view, or fail, without meeting the cell half-filed: a
/// nested load neither frees it a second time nor hands it out for its new window. `park(failed)` then files the
/// cell (hidden and free, or back in use when the view is still the caller's), also when the handler threw.
template <class Release, class Park>
void ReleaseThenPark(Release&& release, Park&& park) {
    try {
        release();
    } catch (...) {
        park(true);
        throw;
    }
    park(false);
}
