// dispatch_frame.cpp: the depth of running responses, and the objects waiting for it to
// reach zero.
#include "dispatch_frame.h"

#include "classlib/twindowsobject.h"

namespace classlib {
namespace {

int g_depth = 0;
TWindowsObject* g_pending = nullptr; // linked through m_nextPending, newest first

} // namespace

DispatchFrame::DispatchFrame() {
    ++g_depth;
}

DispatchFrame::~DispatchFrame() {
    if (--g_depth > 0) return;
    // Deleting an object runs no response of its own, but its destructor may shut down
    // others; they are deleted at once, since no frame is left.
    while (g_pending != nullptr) {
        TWindowsObject* object = g_pending;
        g_pending = object->m_nextPending;
        object->m_nextPending = nullptr;
        object->m_pending = false;
        delete object;
    }
}

void PendingDeletions::deleteSoon(TWindowsObject* object) {
    if (g_depth == 0) {
        delete object;
        return;
    }
    if (object->m_pending) return;
    object->m_pending = true;
    object->m_nextPending = g_pending;
    g_pending = object;
}

void PendingDeletions::forget(TWindowsObject* object) {
    if (!object->m_pending) return;
    for (TWindowsObject** link = &g_pending; *link != nullptr; link = &(*link)->m_nextPending)
        if (*link == object) {
            *link = object->m_nextPending;
            break;
        }
    object->m_nextPending = nullptr;
    object->m_pending = false;
}

DeletionWatch::DeletionWatch(TWindowsObject* object)
    : m_object(object), m_outer(object->m_deleted) {
    object->m_deleted = &m_deleted;
}

DeletionWatch::~DeletionWatch() {
    if (m_deleted) {
        if (m_outer != nullptr) *m_outer = true;
    } else {
        m_object->m_deleted = m_outer;
    }
}

} // namespace classlib
