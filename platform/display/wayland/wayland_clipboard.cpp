// wayland_clipboard.cpp: the clipboard (wl_data_device) and the primary selection
// (zwp_primary_selection_v1), both ways.
//
// Another client's text is read from a pipe it writes into, with one deadline for the whole
// text and a bound on its size, so a client that never writes or never stops costs at most
// that. Our own text is written into the pipe of the client that asks, a piece whenever the
// pipe takes one, from the wait's poll(): a large text never stops the program, and a reader
// that goes away ends its transfer without a signal.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "monotonic_clock.h"
#include "paste_bounds.h"
#include "primary-selection-unstable-v1-client-protocol.h"
#include "wayland_state.h"

namespace display {

namespace {

using State = WaylandDisplay::State;

// The types a text goes by, best first.
constexpr const char* kTextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                      "TEXT", "STRING"};

wayland::Offer* offerOf(State& state, void* proxy) {
    for (wayland::Offer& offer : state.newOffers)
        if (offer.proxy == proxy) return &offer;
    return nullptr;
}

void addType(State& state, void* proxy, const char* type) {
    if (wayland::Offer* offer = offerOf(state, proxy)) offer->types.emplace_back(type);
}

// An offer becomes the selection, or is dropped as one that is not (a drag's).
void takeSelection(State& state, wayland::Offer& current, void* proxy, void (*destroy)(void*)) {
    if (current.proxy && current.proxy != proxy) destroy(current.proxy);
    current = wayland::Offer{};
    for (auto it = state.newOffers.begin(); it != state.newOffers.end(); ++it)
        if (it->proxy == proxy) {
            current = std::move(*it);
            state.newOffers.erase(it);
            break;
        }
}

void destroyDataOffer(void* proxy) {
    wl_data_offer_destroy(static_cast<wl_data_offer*>(proxy));
}
void destroyPrimaryOffer(void* proxy) {
    zwp_primary_selection_offer_v1_destroy(static_cast<zwp_primary_selection_offer_v1*>(proxy));
}

// Offers that were not the selection when the next one came, or were a drag's.
void dropOffer(State& state, void* proxy, void (*destroy)(void*)) {
    std::erase_if(state.newOffers, [&](const wayland::Offer& offer) {
        if (offer.proxy != proxy) return false;
        destroy(offer.proxy);
        return true;
    });
}

// The clipboard.
void onOfferType(void* data, wl_data_offer* offer, const char* type) {
    addType(*static_cast<State*>(data), offer, type);
}
void onOfferActions(void*, wl_data_offer*, uint32_t) {}
void onOfferAction(void*, wl_data_offer*, uint32_t) {}
const wl_data_offer_listener kOfferListener = {onOfferType, onOfferActions, onOfferAction};

void onDataOffer(void* data, wl_data_device*, wl_data_offer* offer) {
    auto* state = static_cast<State*>(data);
    state->newOffers.push_back(wayland::Offer{offer, {}});
    wl_data_offer_add_listener(offer, &kOfferListener, state);
}
// Drags are not taken: their offers are dropped as they come.
void onDragEnter(void* data, wl_data_device*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t,
                 wl_data_offer* offer) {
    if (offer) dropOffer(*static_cast<State*>(data), offer, destroyDataOffer);
}
void onDragLeave(void*, wl_data_device*) {}
void onDragMotion(void*, wl_data_device*, uint32_t, wl_fixed_t, wl_fixed_t) {}
void onDrop(void*, wl_data_device*) {}
void onSelection(void* data, wl_data_device*, wl_data_offer* offer) {
    auto* state = static_cast<State*>(data);
    takeSelection(*state, state->clipboardOffer, offer, destroyDataOffer);
}
const wl_data_device_listener kDeviceListener = {onDataOffer,  onDragEnter, onDragLeave,
                                                 onDragMotion, onDrop,      onSelection};

void onSourceTarget(void*, wl_data_source*, const char*) {}
void onSourceSend(void* data, wl_data_source*, const char*, int32_t fd) {
    auto* state = static_cast<State*>(data);
    state->sendText(fd, state->clipboardText);
}
void onSourceCancelled(void* data, wl_data_source* source) {
    auto* state = static_cast<State*>(data);
    // Another client owns the clipboard now.
    if (state->clipboardSource == source) state->clipboardSource = nullptr;
    wl_data_source_destroy(source);
}
void onSourceDropPerformed(void*, wl_data_source*) {}
void onSourceFinished(void*, wl_data_source*) {}
void onSourceAction(void*, wl_data_source*, uint32_t) {}
const wl_data_source_listener kSourceListener = {onSourceTarget,    onSourceSend,
                                                 onSourceCancelled, onSourceDropPerformed,
                                                 onSourceFinished,  onSourceAction};

// The primary selection.
void onPrimaryOfferType(void* data, zwp_primary_selection_offer_v1* offer, const char* type) {
    addType(*static_cast<State*>(data), offer, type);
}
const zwp_primary_selection_offer_v1_listener kPrimaryOfferListener = {onPrimaryOfferType};

void onPrimaryDataOffer(void* data, zwp_primary_selection_device_v1*,
                        zwp_primary_selection_offer_v1* offer) {
    auto* state = static_cast<State*>(data);
    state->newOffers.push_back(wayland::Offer{offer, {}});
    zwp_primary_selection_offer_v1_add_listener(offer, &kPrimaryOfferListener, state);
}
void onPrimarySelection(void* data, zwp_primary_selection_device_v1*,
                        zwp_primary_selection_offer_v1* offer) {
    auto* state = static_cast<State*>(data);
    takeSelection(*state, state->primaryOffer, offer, destroyPrimaryOffer);
}
const zwp_primary_selection_device_v1_listener kPrimaryDeviceListener = {onPrimaryDataOffer,
                                                                         onPrimarySelection};

void onPrimarySend(void* data, zwp_primary_selection_source_v1*, const char*, int32_t fd) {
    auto* state = static_cast<State*>(data);
    state->sendText(fd, state->primaryText);
}
void onPrimaryCancelled(void* data, zwp_primary_selection_source_v1* source) {
    auto* state = static_cast<State*>(data);
    if (state->primarySource == source) state->primarySource = nullptr;
    zwp_primary_selection_source_v1_destroy(source);
}
const zwp_primary_selection_source_v1_listener kPrimarySourceListener = {onPrimarySend,
                                                                         onPrimaryCancelled};

} // namespace

void WaylandDisplay::State::startSelections() {
    if (!seat) return;
    if (dataDeviceManager) {
        dataDevice = wl_data_device_manager_get_data_device(dataDeviceManager, seat);
        wl_data_device_add_listener(dataDevice, &kDeviceListener, this);
    }
    if (primaryManager) {
        primaryDevice = zwp_primary_selection_device_manager_v1_get_device(primaryManager, seat);
        zwp_primary_selection_device_v1_add_listener(primaryDevice, &kPrimaryDeviceListener, this);
    }
}

void WaylandDisplay::State::destroySelections() {
    for (const wayland::Offer& offer : newOffers)
        // Offers not yet the selection are the clipboard's or the primary's; each proxy knows.
        wl_proxy_destroy(static_cast<wl_proxy*>(offer.proxy));
    newOffers.clear();
    if (clipboardOffer.proxy) destroyDataOffer(clipboardOffer.proxy);
    if (primaryOffer.proxy) destroyPrimaryOffer(primaryOffer.proxy);
    clipboardOffer = primaryOffer = wayland::Offer{};
    if (clipboardSource) wl_data_source_destroy(clipboardSource);
    if (primarySource) zwp_primary_selection_source_v1_destroy(primarySource);
    clipboardSource = nullptr;
    primarySource = nullptr;
    if (dataDevice) {
        if (wl_data_device_get_version(dataDevice) >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION)
            wl_data_device_release(dataDevice);
        else
            wl_data_device_destroy(dataDevice);
    }
    if (primaryDevice) zwp_primary_selection_device_v1_destroy(primaryDevice);
    dataDevice = nullptr;
    primaryDevice = nullptr;
}

std::string WaylandDisplay::State::selectionText(bool primary, size_t maxBytes) {
    const bool ours = primary ? primarySource != nullptr : clipboardSource != nullptr;
    const std::shared_ptr<const std::string>& text = primary ? primaryText : clipboardText;
    if (ours && text) return text->substr(0, maxBytes);
    return readOffer(primary ? primaryOffer : clipboardOffer, primary, maxBytes);
}

// While we own a selection its source stays and only the text changes: a text is read when
// a client asks for it. Replacing the source would make the compositor clear the selection
// in between, and a compositor that keeps the clipboard's contents itself (Weston) would
// keep the empty one.
void WaylandDisplay::State::offerSelection(bool primary, std::string utf8) {
    auto text = std::make_shared<const std::string>(std::move(utf8));
    if (primary) {
        primaryText = text;
        if (!primaryManager || !primaryDevice || primarySource) return;
        primarySource = zwp_primary_selection_device_manager_v1_create_source(primaryManager);
        zwp_primary_selection_source_v1_add_listener(primarySource, &kPrimarySourceListener, this);
        for (const char* type : kTextTypes)
            zwp_primary_selection_source_v1_offer(primarySource, type);
        zwp_primary_selection_device_v1_set_selection(primaryDevice, primarySource,
                                                      lastInputSerial);
    } else {
        clipboardText = text;
        if (!dataDeviceManager || !dataDevice || clipboardSource) return;
        clipboardSource = wl_data_device_manager_create_data_source(dataDeviceManager);
        wl_data_source_add_listener(clipboardSource, &kSourceListener, this);
        for (const char* type : kTextTypes) wl_data_source_offer(clipboardSource, type);
        wl_data_device_set_selection(dataDevice, clipboardSource, lastInputSerial);
    }
    wl_display_flush(connection);
}

std::string WaylandDisplay::State::readOffer(const wayland::Offer& offer, bool primary,
                                             size_t maxBytes) {
    if (!offer.proxy || maxBytes == 0) return {};
    const char* type = nullptr;
    for (const char* wanted : kTextTypes) {
        for (const std::string& offered : offer.types)
            if (offered == wanted) type = wanted;
        if (type) break;
    }
    if (!type) return {};
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return {};
    if (primary)
        zwp_primary_selection_offer_v1_receive(
            static_cast<zwp_primary_selection_offer_v1*>(offer.proxy), type, fds[1]);
    else
        wl_data_offer_receive(static_cast<wl_data_offer*>(offer.proxy), type, fds[1]);
    ::close(fds[1]);
    wl_display_flush(connection);
    std::string text;
    const int64_t deadline = common::monotonicMs() + common::kPasteDeadlineMs;
    char piece[16 * 1024];
    while (text.size() < maxBytes) {
        const int64_t left = deadline - common::monotonicMs();
        if (left <= 0) break;
        pollfd fd{fds[0], POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left)) <= 0) break;
        const ssize_t got = ::read(fds[0], piece, sizeof piece);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (got <= 0) break;
        text.append(piece, std::min(static_cast<size_t>(got), maxBytes - text.size()));
    }
    ::close(fds[0]);
    return text;
}

void WaylandDisplay::State::sendText(int fd, std::shared_ptr<const std::string> text) {
    if (!text || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) {
        ::close(fd);
        return;
    }
    outgoing.push_back(wayland::Outgoing{fd, std::move(text), 0});
    writeOutgoing();
}

void WaylandDisplay::State::writeOutgoing() {
    // A reader that closed its end would end the process with SIGPIPE: the signal is held
    // back while writing and taken away after.
    sigset_t pipeSignal;
    sigset_t before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    bool broke = false;
    std::erase_if(outgoing, [&](wayland::Outgoing& out) {
        while (out.sent < out.text->size()) {
            const ssize_t written =
                ::write(out.fd, out.text->data() + out.sent, out.text->size() - out.sent);
            if (written > 0) {
                out.sent += static_cast<size_t>(written);
                continue;
            }
            if (written < 0 && errno == EINTR) continue;
            if (written < 0 && errno == EAGAIN) return false; // the rest when it takes more
            broke = true;
            break;
        }
        ::close(out.fd);
        return true;
    });
    if (broke) {
        const timespec now{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &now) == SIGPIPE) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

} // namespace display
