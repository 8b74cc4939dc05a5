// rect.cpp: the rectangle functions. Right and bottom are outside; every result is clamped
// to the 16-bit coordinates of RECT.
#include "user/geometry.h"
#include "winuser.h"

using user::clamp16;

BOOL SetRect(LPRECT lprc, int16_t xLeft, int16_t yTop, int16_t xRight, int16_t yBottom) {
    if (!lprc) return FALSE;
    *lprc = {xLeft, yTop, xRight, yBottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT lprc) {
    if (!lprc) return FALSE;
    *lprc = {0, 0, 0, 0};
    return TRUE;
}

BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc) {
    if (!lprcDst || !lprcSrc) return FALSE;
    *lprcDst = *lprcSrc;
    return TRUE;
}

BOOL InflateRect(LPRECT lprc, int16_t dx, int16_t dy) {
    if (!lprc) return FALSE;
    *lprc = {clamp16(lprc->left - dx), clamp16(lprc->top - dy), clamp16(lprc->right + dx),
             clamp16(lprc->bottom + dy)};
    return TRUE;
}

BOOL OffsetRect(LPRECT lprc, int16_t dx, int16_t dy) {
    if (!lprc) return FALSE;
    *lprc = {clamp16(lprc->left + dx), clamp16(lprc->top + dy), clamp16(lprc->right + dx),
             clamp16(lprc->bottom + dy)};
    return TRUE;
}

BOOL PtInRect(const RECT* lprc, POINT pt) {
    if (!lprc) return FALSE;
    return (pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom)
               ? TRUE
               : FALSE;
}

BOOL IsRectEmpty(const RECT* lprc) {
    if (!lprc) return TRUE;
    return (lprc->right <= lprc->left || lprc->bottom <= lprc->top) ? TRUE : FALSE;
}

BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
    if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
    const user::Rect r = user::intersect(user::fromRECT(*lprcSrc1), user::fromRECT(*lprcSrc2));
    *lprcDst = user::toRECT(r);
    return r.empty() ? FALSE : TRUE;
}

BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
    if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
    const user::Rect r = user::unite(user::fromRECT(*lprcSrc1), user::fromRECT(*lprcSrc2));
    *lprcDst = user::toRECT(r);
    return r.empty() ? FALSE : TRUE;
}

BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
    if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
    const user::Rect r = user::subtract(user::fromRECT(*lprcSrc1), user::fromRECT(*lprcSrc2));
    *lprcDst = user::toRECT(r);
    return r.empty() ? FALSE : TRUE;
}

BOOL EqualRect(const RECT* lprc1, const RECT* lprc2) {
    if (!lprc1 || !lprc2) return FALSE;
    return (lprc1->left == lprc2->left && lprc1->top == lprc2->top &&
            lprc1->right == lprc2->right && lprc1->bottom == lprc2->bottom)
               ? TRUE
               : FALSE;
}
