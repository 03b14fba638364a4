// xdnd_drag_source: drags files onto a window as a file manager does, by the XDND
// protocol (version 5) alone, so that a real-window test can drop without a desktop.
// It owns the XdndSelection, sends XdndEnter, XdndPosition and, once the target
// accepts, XdndDrop to the window, hands over the files as text/uri-list (file:// URIs,
// every byte outside the plain ones percent-encoded) when the target asks, and waits
// for XdndFinished.
// Usage: xdnd_drag_source <window id> <root x> <root y> <path>...
// Exit 0 when the target accepted the drop and finished it; 1 with a line on stderr
// otherwise (refused, no answer within 5 s, bad arguments).

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tests/helper/file_uri_list.h"

namespace {

constexpr long XDND_VERSION = 5;
constexpr auto ANSWER_TIME = std::chrono::seconds(5);

struct Drag {
    Display* display = nullptr;
    Window source = 0, target = 0;
    Atom enter = 0, position = 0, status = 0, drop = 0, finished = 0, selection = 0, uri_list = 0, copy = 0;
    std::string uris;
    bool accepted = false, answered = false, done = false, finish_accepted = false, data_sent = false;
};

void send(Drag& d, Atom type, long l1, long l2, long l3, long l4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = d.display;
    e.xclient.window = d.target;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(d.source);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(d.display, d.target, False, NoEventMask, &e);
    XFlush(d.display);
}

// The target asks for the files: they go into the property it named.
void answer_request(Drag& d, const XSelectionRequestEvent& r) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = r.display;
    reply.xselection.requestor = r.requestor;
    reply.xselection.selection = r.selection;
    reply.xselection.target = r.target;
    reply.xselection.time = r.time;
    reply.xselection.property = None;
    if (r.selection == d.selection && r.target == d.uri_list) {
        const Atom property = r.property != None ? r.property : r.target;
        XChangeProperty(d.display, r.requestor, property, d.uri_list, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(d.uris.data()), static_cast<int>(d.uris.size()));
        reply.xselection.property = property;
        d.data_sent = true;
    }
    XSendEvent(d.display, r.requestor, False, NoEventMask, &reply);
    XFlush(d.display);
}

void handle(Drag& d, const XEvent& e) {
    if (e.type == SelectionRequest) {
        answer_request(d, e.xselectionrequest);
    } else if (e.type == ClientMessage && e.xclient.message_type == d.status) {
        d.answered = true;
        d.accepted = (e.xclient.data.l[1] & 1) != 0;
    } else if (e.type == ClientMessage && e.xclient.message_type == d.finished) {
        d.done = true;
        // Version 5 says in bit 0 whether the target took the drop.
        d.finish_accepted = (e.xclient.data.l[1] & 1) != 0;
    }
}

// Handles events until `until` holds or the answer time is up.
template <typename Until>
bool wait_for(Drag& d, Until until) {
    const auto end = std::chrono::steady_clock::now() + ANSWER_TIME;
    while (!until()) {
        if (std::chrono::steady_clock::now() > end) return false;
        while (XPending(d.display) > 0) {
            XEvent e;
            XNextEvent(d.display, &e);
            handle(d, e);
        }
        if (!until()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int failed(const char* what) {
    std::fprintf(stderr, "xdnd_drag_source: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return failed("usage: xdnd_drag_source <window id> <root x> <root y> <path>...");
    Drag d;
    d.display = XOpenDisplay(nullptr);
    if (!d.display) return failed("cannot open the display");
    d.target = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const long x = std::atol(argv[2]), y = std::atol(argv[3]);
    d.uris = test_drag::file_uri_list(argv + 4, argc - 4);
    d.source = XCreateSimpleWindow(d.display, DefaultRootWindow(d.display), 0, 0, 1, 1, 0, 0, 0);
    const char* names[] = {"XdndEnter", "XdndPosition", "XdndStatus",   "XdndDrop",
                           "XdndFinished", "XdndSelection", "text/uri-list", "XdndActionCopy"};
    Atom atoms[8];
    XInternAtoms(d.display, const_cast<char**>(names), 8, False, atoms);
    d.enter = atoms[0], d.position = atoms[1], d.status = atoms[2], d.drop = atoms[3];
    d.finished = atoms[4], d.selection = atoms[5], d.uri_list = atoms[6], d.copy = atoms[7];

    // A timestamp of the server's for the selection and the messages, as a drag started
    // by a press would have.
    XSelectInput(d.display, d.source, PropertyChangeMask);
    XChangeProperty(d.display, d.source, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>("drag"), 4);
    XEvent e;
    XWindowEvent(d.display, d.source, PropertyChangeMask, &e);
    const Time time = e.xproperty.time;
    XSetSelectionOwner(d.display, d.selection, d.source, time);
    if (XGetSelectionOwner(d.display, d.selection) != d.source) return failed("cannot own XdndSelection");

    send(d, d.enter, XDND_VERSION << 24, static_cast<long>(d.uri_list), None, None);
    send(d, d.position, 0, (x << 16) | (y & 0xFFFF), static_cast<long>(time), static_cast<long>(d.copy));
    if (!wait_for(d, [&] { return d.answered; })) return failed("the window did not answer XdndPosition");
    if (!d.accepted) return failed("the window refused the files");
    send(d, d.drop, 0, static_cast<long>(time), 0, 0);
    if (!wait_for(d, [&] { return d.done; }))
        return failed(d.data_sent ? "the window took the files but did not finish the drop"
                                  : "the window did not ask for the files");
    if (!d.finish_accepted) return failed("the window finished the drop without taking it");
    XCloseDisplay(d.display);
    return 0;
}
