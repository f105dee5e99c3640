/*
 * Pins down the event bus: order of delivery, matching of signatures, changes made while a
 * broadcast runs, and listeners tied to an owner. Listeners append to the shared g_trace, so one
 * comparison checks both who ran and in what order. Most behaviour sits in a table of cases whose
 * steps run under one test body, which compares the trace, the error text and the log. EventCenter
 * is global state, so it is cleared around each case, and the owner test at the end clears it by
 * hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/events/frame_event_type.h"

namespace {

using WQ::Bind;
using WQ::EventCenter;

// Shared by all listeners and emptied before each case; an entry left over would break the
// comparison.
std::vector<std::string> g_trace;

// One method for each signature needed. The name tells instances apart in the trace, and Throw
// fails without leaving an entry.
struct Recorder {
    std::string name;
    void OnNone() { g_trace.push_back(name + "()"); }
    void OnInt(int value) { g_trace.push_back(name + "(" + std::to_string(value) + ")"); }
    void OnBool(bool value) { g_trace.push_back(name + (value ? "(true)" : "(false)")); }
    void OnPair(bool a, bool b) { g_trace.push_back(name + "(" + std::to_string(a) + "," + std::to_string(b) + ")"); }
    void OnText(const std::string& text) { g_trace.push_back(name + "(" + text + ")"); }
    void Throw() { throw std::runtime_error(name + " failed"); }
};

void FreeNone() { g_trace.push_back("free()"); }

// The steps may throw; the text is then compared with error. A null error means that nothing may
// be thrown.
struct Case {
    const char* name;
    std::function<void()> run;
    std::vector<std::string> trace;    // what ran, in order
    const char* error = nullptr;       // message of the error the steps end with, if any
    const char* logged = nullptr;      // a message the steps log, if any
};

class EventCenterCases : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        EventCenter::Clear();
        g_trace.clear();
    }
    void TearDown() override { EventCenter::Clear(); }
};

// Globals, so the captureless lambdas below can name them and the pointers given to Bind stay
// valid for the whole run.
Recorder a{"a"}, b{"b"}, c{"c"};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"ListenersRunInOrderOfAdding",
     [] {
         // b is added before a, so the expected order can come neither from the names nor from the
         // order of declaration.
         EventCenter::AddListener(EventType::OnGoldChange, Bind(&b, &Recorder::OnInt));
         EventCenter::AddListener(EventType::OnGoldChange, Bind(&a, &Recorder::OnInt));
         EventCenter::Broadcast(EventType::OnGoldChange, 5);
     },
     {"b(5)", "a(5)"}},
    {"AddingAnotherSignatureFailsAndKeepsTheFirst",
     [] {
         EventCenter::AddListener(EventType::OnGoldChange, Bind(&a, &Recorder::OnInt));
         // The broadcast inside the handler shows that the failed add left the int listener in
         // place. Rethrowing then lets the test body check the message.
         try {
             EventCenter::AddListener(EventType::OnGoldChange, Bind(&b, &Recorder::OnBool));
         } catch (...) {
             EventCenter::Broadcast(EventType::OnGoldChange, 7);
             throw;
         }
     },
     {"a(7)"},
     "尝试为事件OnGoldChange添加不同类型的委托，当前事件所对应委托是Callback<int>，要添加的委托类型为Callback<bool>"},
    {"RemovingTheLastListenerFreesTheSignature",
     [] {
         EventCenter::AddListener(EventType::OnGoldChange, Bind(&a, &Recorder::OnInt));
         // A newly made Bind removes the earlier one, so callbacks compare by object and method,
         // not by identity. With the last listener gone, the key forgets int and accepts bool.
         EventCenter::RemoveListener(EventType::OnGoldChange, Bind(&a, &Recorder::OnInt));
         EventCenter::AddListener(EventType::OnGoldChange, Bind(&b, &Recorder::OnBool));
         EventCenter::Broadcast(EventType::OnGoldChange, true);
     },
     {"b(true)"}},
    {"RemovingFromAKeyWithoutListenersIsLoggedAndIgnored",
     [] {
         // The int signature of this failed removal must not stick to the key, or the bool
         // listener added next would be refused.
         EventCenter::RemoveListener(EventType::OnLeafChange, Bind(&a, &Recorder::OnInt));
         EventCenter::AddListener(EventType::OnLeafChange, Bind(&a, &Recorder::OnBool));
         EventCenter::Broadcast(EventType::OnLeafChange, false);
     },
     {"a(false)"},
     nullptr,
     "移除监听错误：没有事件码OnLeafChange"},
    {"RemovingWithAnotherSignatureFails",
     [] {
         EventCenter::AddListener(EventType::OnGoldChange, Bind(&a, &Recorder::OnInt));
         // The object is the same but the method takes bool. A signature that differs is an error,
         // unlike a callback that is merely absent, which is ignored.
         EventCenter::RemoveListener(EventType::OnGoldChange, Bind(&a, &Recorder::OnBool));
     },
     {},
     "移除监听错误：尝试为事件OnGoldChange移除不同类型的委托，当前委托类型为Callback<int>，要移除的委托类型为Callback<bool>"},
    {"RemovingACallbackThatIsNotThereChangesNothing",
     [] {
         EventCenter::AddListener(EventType::OnGoldChange, Bind(&a, &Recorder::OnInt));
         // The signature matches but the object is b, so nothing is equal to it and a stays.
         EventCenter::RemoveListener(EventType::OnGoldChange, Bind(&b, &Recorder::OnInt));
         EventCenter::Broadcast(EventType::OnGoldChange, 1);
     },
     {"a(1)"}},
    {"BroadcastWithoutListenersDoesNothing",
     [] {
         // Without listeners a key has no signature to violate, so any arguments pass.
         EventCenter::Broadcast(EventType::OnNoticeStateChange, true);
         EventCenter::Broadcast(EventType::DrawActionShow);
         EventCenter::Broadcast(WQ::CommonConfigEvent::ConfigComplete);
     },
     {}},
    {"BroadcastWithAnotherSignatureFailsBeforeAnyListenerRuns",
     [] {
         EventCenter::AddListener(EventType::OnGoldChange, Bind(&a, &Recorder::OnInt));
         // The float is not converted to int. The check comes before delivery, which is why the
         // trace stays empty.
         EventCenter::Broadcast(EventType::OnGoldChange, 1.5f);
     },
     {},
     "广播事件错误：事件OnGoldChange对应的委托有不同类型"},
    {"TheSameCallbackTwiceRunsTwiceAndOneRemovalLeavesOne",
     [] {
         // The list is a, b, a, and the first broadcast gives three entries. Removal searches from
         // the end, so the last a goes and a, b is left for the second broadcast. Removing from
         // the front would give b, a.
         EventCenter::AddListener(EventType::GuideOver, Bind(&a, &Recorder::OnNone));
         EventCenter::AddListener(EventType::GuideOver, Bind(&b, &Recorder::OnNone));
         EventCenter::AddListener(EventType::GuideOver, Bind(&a, &Recorder::OnNone));
         EventCenter::Broadcast(EventType::GuideOver);
         // The last occurrence goes: b then a remain.
         EventCenter::RemoveListener(EventType::GuideOver, Bind(&a, &Recorder::OnNone));
         EventCenter::Broadcast(EventType::GuideOver);
     },
     {"a()", "b()", "a()", "a()", "b()"}},
    {"AListenerRemovingItselfLetsTheOthersOfThatBroadcastRun",
     [] {
         // Static, so the lambda can name itself without a capture and pass an equal callback to
         // RemoveListener. b still runs in the first broadcast because the removal does not
         // disturb the delivery under way; the second gives a and b.
         static WQ::Callback<> self = WQ::Callback<>::Make(&a, 1, [] {
             g_trace.push_back("self()");
             EventCenter::RemoveListener(EventType::GuideOver, self);
         });
         EventCenter::AddListener(EventType::GuideOver, Bind(&a, &Recorder::OnNone));
         EventCenter::AddListener(EventType::GuideOver, self);
         EventCenter::AddListener(EventType::GuideOver, Bind(&b, &Recorder::OnNone));
         EventCenter::Broadcast(EventType::GuideOver);
         EventCenter::Broadcast(EventType::GuideOver);
     },
     {"a()", "self()", "b()", "a()", "b()"}},
    {"AListenerAddedDuringABroadcastRunsFromTheNext",
     [] {
         // The first broadcast adds c, but too late for that round. The second runs adder and the
         // c from before, and adds another c that again has to wait, so c appears once.
         EventCenter::AddListener(EventType::GuideOver, WQ::Callback<>::Make(&a, 2, [] {
                                      g_trace.push_back("adder()");
                                      EventCenter::AddListener(EventType::GuideOver, Bind(&c, &Recorder::OnNone));
                                  }));
         EventCenter::Broadcast(EventType::GuideOver);
         EventCenter::Broadcast(EventType::GuideOver);
     },
     {"adder()", "adder()", "c()"}},
    {"AFailingListenerStopsTheRest",
     [] {
         EventCenter::AddListener(WQ::FrameEventType::FrameWorkInit, Bind(&a, &Recorder::OnNone));
         // The exception passes out through Broadcast: a has already run, c is not reached, and
         // the caller sees "b failed".
         EventCenter::AddListener(WQ::FrameEventType::FrameWorkInit, Bind(&b, &Recorder::Throw));
         EventCenter::AddListener(WQ::FrameEventType::FrameWorkInit, Bind(&c, &Recorder::OnNone));
         EventCenter::Broadcast(WQ::FrameEventType::FrameWorkInit);
     },
     {"a()"},
     "b failed"},
    {"EnumsWithTheSameNumberAreDifferentKeys",
     [] {
         // The enumeration's type is part of the key, not just its number. The last two broadcasts
         // raise keys without listeners and add nothing to the trace.
         EventCenter::AddListener(EventType::OnDressChange, Bind(&a, &Recorder::OnNone));
         EventCenter::AddListener(WQ::FrameEventType::FrameWorkLanuch, Bind(&b, &Recorder::OnNone));
         EventCenter::AddListener(AdInsertEventType::HomeInsert, Bind(&c, &Recorder::OnNone));
         EventCenter::Broadcast(WQ::FrameEventType::FrameWorkLanuch);
         EventCenter::Broadcast(EventType::OnDressChange);
         // Value 0 of three enumerations: only the one raised runs.
         EventCenter::Broadcast(AdInsertEventType::HomeInsert);
         EventCenter::Broadcast(EventType::OnDressTypeSelect, 3);
         EventCenter::Broadcast(WQ::FrameEventType::OnMouseClickDown);
     },
     {"b()", "a()", "c()"}},
    {"FreeFunctionsAndTwoArguments",
     [] {
         // A plain function pointer needs no Bind, and the same pointer removes it again. The pair
         // prints as 1,0 because to_string turns each bool into a number.
         EventCenter::AddListener(EventType::StartRoleSelectAnim, &FreeNone);
         EventCenter::AddListener(EventType::ShowPoseVerticalPanel, Bind(&a, &Recorder::OnPair));
         EventCenter::Broadcast(EventType::StartRoleSelectAnim);
         EventCenter::Broadcast(EventType::ShowPoseVerticalPanel, true, false);
         EventCenter::RemoveListener(EventType::StartRoleSelectAnim, &FreeNone);
         EventCenter::Broadcast(EventType::StartRoleSelectAnim);
     },
     {"free()", "a(1,0)"}},
    {"ConstReferenceParametersShareTheValueSignature",
     [] {
         EventCenter::AddListener(WQ::EventType::HideBanner, WQ::Callback<>::Make(&a, 3, [] {}));
         EventCenter::AddListener(EventType::PlayMusic, Bind(&a, &Recorder::OnText));
         // OnText takes a const reference and the broadcast passes a value, yet both count as the
         // same signature. The std::string is spelled out because a bare literal would be a const
         // char pointer.
         EventCenter::Broadcast(EventType::PlayMusic, std::string("loop"));
     },
     {"a(loop)"}},
    // The typed entry points take the signature from the table and share the key with the untyped ones.
    {"TypedEntryPointsDeliverAddAndRemoveOnTheSameKeys",
     [] {
         // Each way in is mixed with the other: 4 is sent typed and 5 untyped to the same
         // listener, and one key is cleared by each kind of removal. The final two broadcasts
         // therefore find nobody.
         EventCenter::AddListener<EventType::OnGoldChange>(Bind(&a, &Recorder::OnInt));
         EventCenter::AddListener<EventType::StartRoleSelectAnim>(&FreeNone);
         EventCenter::AddListener<EventType::ShowPoseVerticalPanel>(Bind(&b, &Recorder::OnPair));
         EventCenter::AddListener<WQ::FrameEventType::OnAppBack>(
             WQ::Callback<float>::Make(&c, 5, [](float away) { g_trace.push_back("c(" + std::to_string(int(away)) + ")"); }));
         EventCenter::Broadcast<EventType::OnGoldChange>(4);
         EventCenter::Broadcast(EventType::OnGoldChange, 5);
         EventCenter::Broadcast<EventType::StartRoleSelectAnim>();
         EventCenter::Broadcast<EventType::ShowPoseVerticalPanel>(false, true);
         EventCenter::Broadcast<WQ::FrameEventType::OnAppBack>(3.0f);
         EventCenter::RemoveListener<EventType::OnGoldChange>(Bind(&a, &Recorder::OnInt));
         EventCenter::RemoveListener(EventType::StartRoleSelectAnim, &FreeNone);
         EventCenter::Broadcast<EventType::OnGoldChange>(6);
         EventCenter::Broadcast<EventType::StartRoleSelectAnim>();
     },
     {"a(4)", "a(5)", "free()", "b(0,1)", "c(3)"}},
    {"AnUntypedBroadcastOfAnotherSignatureToATypedListenerStillFailsAtRunTime",
     [] {
         EventCenter::AddListener<EventType::OnGoldChange>(Bind(&a, &Recorder::OnInt));
         // Naming the event as an ordinary argument leaves the compiler nothing to check the bool
         // against, so the mismatch surfaces when the broadcast runs.
         EventCenter::Broadcast(EventType::OnGoldChange, true);
     },
     {},
     "广播事件错误：事件OnGoldChange对应的委托有不同类型"},
    {"AnUntypedListenerOfAnotherSignatureBeforeATypedOneMakesTheTypedAddFail",
     [] {
         // The first listener sets the signature, whichever entry point it used. The typed add is
         // correct by itself but now meets a key held by bool, so it fails.
         EventCenter::AddListener(EventType::OnGoldChange, Bind(&a, &Recorder::OnBool));
         EventCenter::AddListener<EventType::OnGoldChange>(Bind(&b, &Recorder::OnInt));
     },
     {},
     "尝试为事件OnGoldChange添加不同类型的委托，当前事件所对应委托是Callback<bool>，要添加的委托类型为Callback<int>"},
};

TEST_P(EventCenterCases, Behaves) {
    const Case& c = GetParam();
    // The capture must start before the steps run, or their messages would be missed. Here c is
    // the case and hides the Recorder of that name.
    engine::LogCapture log;
    std::string error;
    try {
        c.run();
    } catch (const std::exception& e) {
        error = e.what();
    }
    EXPECT_EQ(g_trace, c.trace);
    // A null expectation is compared as empty text, so an unexpected exception fails the case and
    // shows its message.
    EXPECT_EQ(error, c.error ? c.error : "");
    if (c.logged) {
        // Exactly one message is required, so logging the same thing twice fails as well.
        EXPECT_EQ(log.Count(c.logged), 1) << c.logged;
    }
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Bus, EventCenterCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs outside the fixture and so has to clear the bus and the trace itself, before, between and
// after its three parts.
TEST(EventCenterOwner, ListenersEndWithTheirOwner) {
    EventCenter::Clear();
    g_trace.clear();
    {
        engine::Lifetime owner;
        // The reference ties this listener to owner, while b is added without one. When the block
        // ends a drops out with no RemoveListener call, and the count goes from 2 to 1.
        EventCenter::AddListener(EventType::OnGoldChange, Bind(&a, &Recorder::OnInt, owner.Ref()));
        EventCenter::AddListener(EventType::OnGoldChange, Bind(&b, &Recorder::OnInt));
        EventCenter::Broadcast(EventType::OnGoldChange, 1);
        EXPECT_EQ(EventCenter::ListenerCount(EventType::OnGoldChange), 2);
    }
    EventCenter::Broadcast(EventType::OnGoldChange, 2);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a(1)", "b(1)", "b(2)"}));
    EXPECT_EQ(EventCenter::ListenerCount(EventType::OnGoldChange), 1);

    // An owner ending while a broadcast runs: its listener is skipped from then on.
    g_trace.clear();
    EventCenter::Clear();
    // Held by pointer so that the first listener can end it in the middle of a broadcast. The
    // lambda refers to this local variable, so the later Clear has to drop it before the function
    // returns.
    auto owner = std::make_unique<engine::Lifetime>();
    EventCenter::AddListener(EventType::GuideOver, WQ::Callback<>::Make(&c, 4, [&owner] {
                                 g_trace.push_back("ender()");
                                 owner.reset();
                             }));
    EventCenter::AddListener(EventType::GuideOver, Bind(&a, &Recorder::OnNone, owner->Ref()));
    EventCenter::Broadcast(EventType::GuideOver);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"ender()"}));

    // Once every listener's owner is gone the key is free for another signature.
    EventCenter::Clear();
    {
        engine::Lifetime gone;
        EventCenter::AddListener(EventType::OnGoldChange, Bind(&a, &Recorder::OnInt, gone.Ref()));
    }
    // A listener whose owner is gone no longer counts for the signature: the float broadcast is
    // not compared with int, and the bool listener can be added.
    EXPECT_NO_THROW(EventCenter::Broadcast(EventType::OnGoldChange, 1.5f));
    EXPECT_NO_THROW(EventCenter::AddListener(EventType::OnGoldChange, Bind(&a, &Recorder::OnBool)));
    EventCenter::Clear();
}

} // namespace
