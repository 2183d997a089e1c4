/*
 * Checks who is called, in what order and how far an event travels, when handlers are added,
 * removed or destroyed before or during a dispatch. Each row of the main table wires up to two
 * receivers to a fresh chain of three nodes and dispatches from the leaf twice, because the second
 * dispatch shows what the first one changed. Calls are gathered as "receiver@node" in one global
 * list that is emptied before each dispatch. Two smaller tests cover a dispatcher destroyed by its
 * own handler and a value that announces its changes.
 */
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/EventRecorder.h"
#include "runtime/core/Observable.h"

using namespace rt;

namespace {

std::vector<std::string> g_calls;

struct Node : EventDispatcher {
    explicit Node(std::string n, Node* p = nullptr) : name(std::move(n)), parent(p) {}
    // The parent is a plain pointer that is not owned, so it must outlive the child. Null, the
    // default, ends the bubbling path.
    EventDispatcher* bubbleParent() const override { return parent; }
    std::string name;
    Node* parent;
};

struct Handler : Receiver {
    explicit Handler(std::string n) : name(std::move(n)) {}
    void handler_onPing(Event& e) {
        // The cast holds because this handler is only ever subscribed on Nodes.
        auto* t = static_cast<Node*>(e.currentTarget());
        g_calls.push_back(name + "@" + t->name);
        // The call is recorded before the action runs, so an action that stops the event or
        // destroys another receiver still leaves its own entry.
        if (action) action(e);
    }
    std::string name;
    std::function<void(Event&)> action;
};

struct Case {
    const char* what;
    // Gets the receivers by reference to their owning pointers, so that a row can destroy one,
    // either at once or later from within an action.
    std::function<void(Node& root, Node& leaf, std::vector<std::unique_ptr<Handler>>& hs)> setup;
    bool bubbles;
    std::vector<std::string> firstDispatch;
    std::vector<std::string> secondDispatch;
};

} // namespace

TEST(EventDispatcher, SemanticsTable) {
    const std::vector<Case> cases = {
        {"duplicate subscription is kept once",
         [](Node&, Node& leaf, auto& hs) {
             leaf.addEventListener("ping", hs[0].get(), &Handler::handler_onPing);
             leaf.addEventListener("ping", hs[0].get(), &Handler::handler_onPing);
         },
         false, {"a@leaf"}, {"a@leaf"}},
        {"handlers run in subscription order",
         [](Node&, Node& leaf, auto& hs) {
             // Subscribing b before a shows that the order comes from subscribing, not from the
             // receivers' place in the list.
             leaf.addEventListener("ping", hs[1].get(), &Handler::handler_onPing);
             leaf.addEventListener("ping", hs[0].get(), &Handler::handler_onPing);
         },
         false, {"b@leaf", "a@leaf"}, {"b@leaf", "a@leaf"}},
        {"removed during dispatch is not called again, even later in it",
         [](Node&, Node& leaf, auto& hs) {
             // The action keeps references to the leaf and the list, which both last until the end
             // of the row's pass through the loop. It runs before b's turn, so b is missing from
             // the first dispatch as well.
             hs[0]->action = [&leaf, &hs](Event&) {
                 leaf.removeEventListener("ping", hs[1].get(), &Handler::handler_onPing);
             };
             leaf.addEventListener("ping", hs[0].get(), &Handler::handler_onPing);
             leaf.addEventListener("ping", hs[1].get(), &Handler::handler_onPing);
         },
         false, {"a@leaf"}, {"a@leaf"}},
        {"added during dispatch first runs in the next one",
         [](Node&, Node& leaf, auto& hs) {
             // The second dispatch adds b once more while it is already subscribed. The repeat is
             // dropped, so b still appears just once.
             hs[0]->action = [&leaf, &hs](Event&) {
                 leaf.addEventListener("ping", hs[1].get(), &Handler::handler_onPing);
             };
             leaf.addEventListener("ping", hs[0].get(), &Handler::handler_onPing);
         },
         false, {"a@leaf"}, {"a@leaf", "b@leaf"}},
        {"bubbling visits the target then each parent as current target",
         [](Node& root, Node& leaf, auto& hs) {
             // The "b@mid" entry in the middle comes from the listener the loop puts on mid, not
             // from receiver b.
             leaf.addEventListener("ping", hs[0].get(), &Handler::handler_onPing);
             root.addEventListener("ping", hs[1].get(), &Handler::handler_onPing);
         },
         true, {"a@leaf", "b@mid", "b@root"}, {"a@leaf", "b@mid", "b@root"}},
        {"a non-bubbling event stays at its target",
         [](Node& root, Node& leaf, auto& hs) {
             leaf.addEventListener("ping", hs[0].get(), &Handler::handler_onPing);
             root.addEventListener("ping", hs[1].get(), &Handler::handler_onPing);
         },
         false, {"a@leaf"}, {"a@leaf"}},
        {"stopPropagation finishes the node, then stops",
         [](Node& root, Node& leaf, auto& hs) {
             hs[0]->action = [](Event& e) { e.stopPropagation(); };
             leaf.addEventListener("ping", hs[0].get(), &Handler::handler_onPing);
             // Receiver b sits on the leaf and on the root: the first still runs, as it shares the
             // node where the event was stopped, and the second does not.
             leaf.addEventListener("ping", hs[1].get(), &Handler::handler_onPing);
             root.addEventListener("ping", hs[1].get(), &Handler::handler_onPing);
         },
         true, {"a@leaf", "b@leaf"}, {"a@leaf", "b@leaf"}},
        {"stopImmediatePropagation stops at once",
         [](Node&, Node& leaf, auto& hs) {
             hs[0]->action = [](Event& e) { e.stopImmediatePropagation(); };
             leaf.addEventListener("ping", hs[0].get(), &Handler::handler_onPing);
             leaf.addEventListener("ping", hs[1].get(), &Handler::handler_onPing);
         },
         true, {"a@leaf"}, {"a@leaf"}},
        {"a destroyed receiver is never called",
         [](Node&, Node& leaf, auto& hs) {
             leaf.addEventListener("ping", hs[0].get(), &Handler::handler_onPing);
             leaf.addEventListener("ping", hs[1].get(), &Handler::handler_onPing);
             // The receiver goes away without unsubscribing, and the dispatcher must notice that
             // by itself.
             hs[0].reset();
         },
         false, {"b@leaf"}, {"b@leaf"}},
        {"a receiver destroyed during dispatch is not called after",
         [](Node&, Node& leaf, auto& hs) {
             // On the second dispatch the pointer is already empty, so resetting it again does
             // nothing.
             hs[0]->action = [&hs](Event&) { hs[1].reset(); };
             leaf.addEventListener("ping", hs[0].get(), &Handler::handler_onPing);
             leaf.addEventListener("ping", hs[1].get(), &Handler::handler_onPing);
         },
         false, {"a@leaf"}, {"a@leaf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Parents are declared before their children, so each child is destroyed before the parent
        // it points to.
        Node root("root"), mid("mid", &root), leaf("leaf", &mid);
        mid.addEventListener("ping", [&](Event&) { g_calls.push_back("b@mid"); });
        std::vector<std::unique_ptr<Handler>> hs;
        hs.push_back(std::make_unique<Handler>("a"));
        hs.push_back(std::make_unique<Handler>("b"));
        c.setup(root, leaf, hs);
        for (const auto* expected : {&c.firstDispatch, &c.secondDispatch}) {
            g_calls.clear();
            // A new event for each dispatch, so a stop asked for in the first cannot carry over
            // into the second.
            Event e("ping", c.bubbles);
            leaf.dispatchEvent(e);
            EXPECT_EQ(g_calls, *expected);
            // The target stays the leaf even after bubbling; only the current target moves up the
            // chain.
            EXPECT_EQ(e.target(), &leaf);
        }
    }
}

TEST(EventDispatcher, DispatcherDestroyedByItsOwnHandlerStopsSafely) {
    auto node = std::make_unique<Node>("n");
    int later = 0;
    // Frees the node while its own dispatch is still going through the handlers. The event lives
    // outside the node, so it remains valid, and the second handler must never run.
    node->addEventListener("ping", [&](Event&) { node.reset(); });
    node->addEventListener("ping", [&](Event&) { ++later; });
    Event e("ping");
    node->dispatchEvent(e);
    EXPECT_EQ(later, 0);
}

TEST(Observable, SendsPropertyChangeOnlyOnARealChange) {
    Node owner("o");
    Observable<int> level(owner, "level", 3);
    EventRecorder rec;
    rec.listen(owner, PropertyChangeEvent::PROPERTY_CHANGE);
    // Equal to the starting value, so nothing is sent. The next two changes, 3 to 7 and 7 to 2,
    // give one event each, whether made by assignment or by set.
    level = 3;
    level = 7;
    level.set(2);
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"propertyChange level 3 -> 7", "propertyChange level 7 -> 2"}));
    // Stops the test here if the first event is missing or of another type, as the next line reads
    // through this pointer.
    ASSERT_NE(rec.at<PropertyChangeEvent>(0), nullptr);
    EXPECT_EQ(std::any_cast<int>(rec.at<PropertyChangeEvent>(0)->newValue()), 7);
}
