// The event aggregator: delivery order, weak subscribers, re-entrant publishing, unsubscribing
// by class, and subscriptions made during a delivery.

#include "core/events/event_aggregator.h"
#include "harness/scene_fixture.h"

namespace wm::test {
namespace {

using namespace wm::Events;
using Lines = std::vector<std::string>;

// Notes "<label>:<message>" for each message it receives.
class Listener : public ISubscriber<ScreenBeingChanged>, public ISubscriber<NeedDoubleClick> {
public:
    // The list is shared by all listeners of a test, so its order shows who was served when.
    // Holding it by shared_ptr keeps it valid for as long as a listener lives.
    Listener(std::string label, std::shared_ptr<Lines> out) : label_(std::move(label)), out_(out) {}
    void OnEventHandler(const ScreenBeingChanged& e) override {
        out_->push_back(label_ + ":" + e.NewScreenName);
    }
    void OnEventHandler(const NeedDoubleClick&) override { out_->push_back(label_ + ":double"); }

protected:
    std::string label_;
    std::shared_ptr<Lines> out_;
};

// Hears the same message as Listener but is a separate class. Unsubscribing goes by class, so this
// one must survive when a Listener is unsubscribed.
class OtherListener : public ISubscriber<ScreenBeingChanged> {
public:
    OtherListener(std::string label, std::shared_ptr<Lines> out)
        : label_(std::move(label)), out_(out) {}
    void OnEventHandler(const ScreenBeingChanged& e) override {
        out_->push_back(label_ + ":" + e.NewScreenName);
    }

private:
    std::string label_;
    std::shared_ptr<Lines> out_;
};

// Publishes a NeedDoubleClick from inside its ScreenBeingChanged handler.
class Relay : public ISubscriber<ScreenBeingChanged> {
public:
    explicit Relay(std::shared_ptr<Lines> out) : out_(out) {}
    void OnEventHandler(const ScreenBeingChanged& e) override {
        out_->push_back("relay:" + e.NewScreenName + " begins");
        // The nested publication runs to its end inside this call. Whatever it delivers lands
        // between the "begins" and "ends" lines.
        EventAggregator::Instance().PublishEvent(NeedDoubleClick{});
        out_->push_back("relay:" + e.NewScreenName + " ends");
    }

private:
    std::shared_ptr<Lines> out_;
};

// Subscribes (or unsubscribes) another listener while it handles a message.
class Meddler : public ISubscriber<ScreenBeingChanged> {
public:
    std::shared_ptr<OtherListener> toSubscribe;
    // Not owned: the test must keep this listener alive until the handler has run.
    Listener* toUnsubscribe = nullptr;
    std::shared_ptr<Lines> out;
    void OnEventHandler(const ScreenBeingChanged& e) override {
        out->push_back("meddler:" + e.NewScreenName);
        if (toSubscribe) EventAggregator::Instance().SubscribeEvent(toSubscribe);
        if (toUnsubscribe) EventAggregator::Instance().UnsubscribeEvent(toUnsubscribe);
        // Both requests are cleared after use, so a second message changes nothing more. Clearing
        // toSubscribe also gives up this object's strong reference, and the aggregator holds only
        // a weak one, so someone else must keep the newcomer alive.
        toSubscribe = nullptr;
        toUnsubscribe = nullptr;
    }
};

class Thrower : public ISubscriber<ScreenBeingChanged> {
public:
    void OnEventHandler(const ScreenBeingChanged&) override { throw std::runtime_error("boom"); }
};

// A subscriber whose life is ruled by its game object: it can be destroyed while a shared_ptr
// still holds its memory.
struct ListeningComponent : Component, ISubscriber<ScreenBeingChanged> {
    std::shared_ptr<Lines> out;
    void OnEventHandler(const ScreenBeingChanged& e) override {
        out->push_back("comp:" + e.NewScreenName);
    }
};

class Aggregator : public SceneFixture {
protected:
    // Looks up the current instance on each call, so after NewInstance the helpers below publish
    // to the new aggregator.
    EventAggregator& ea() { return EventAggregator::Instance(); }
    std::shared_ptr<Lines> out = std::make_shared<Lines>();
    // The returned pointer is the only strong reference. A test must store it, or the listener is
    // gone before the first message. One SubscribeEvent call enters the listener in both of its
    // message lists.
    std::shared_ptr<Listener> listener(const std::string& label) {
        auto l = std::make_shared<Listener>(label, out);
        ea().SubscribeEvent(l);
        return l;
    }
    void screen(const std::string& name) { ea().PublishEvent(ScreenBeingChanged(name)); }
};

TEST_F(Aggregator, TheSubscriberRegisteredLastIsServedFirst) {
    auto a = listener("A");
    auto b = listener("B");
    auto c = listener("C");
    screen("menu");
    EXPECT_EQ(*out, (Lines{"C:menu", "B:menu", "A:menu"}));
}

// Registration does not look for duplicates: two entries mean two deliveries, in each of the two
// message lists.
TEST_F(Aggregator, ASubscriberRegisteredTwiceHearsEveryMessageTwice) {
    auto a = listener("A");
    ea().SubscribeEvent(a);
    screen("menu");
    ea().PublishEvent(NeedDoubleClick{});
    EXPECT_EQ(*out, (Lines{"A:menu", "A:menu", "A:double", "A:double"}));
}

TEST_F(Aggregator, NeverKeepsASubscriberAlive) {
    auto a = listener("A");
    std::weak_ptr<Listener> weak = a;
    a.reset();
    // Checked before anything is published, so the listener died with its last outside reference
    // and not through clean-up during a delivery.
    EXPECT_TRUE(weak.expired());
    screen("menu");
    EXPECT_EQ(*out, Lines{});
}

// Entries of dead subscribers still count until a publication walks their list. Publishing the
// screen message takes that list from 2 to 1 and leaves the double-click list at 2, which shrinks
// when its own message is published.
TEST_F(Aggregator, AGoneSubscriberIsDroppedOnlyFromTheListThatWasPublished) {
    auto keep = listener("Keep");
    auto gone = listener("Gone");
    gone.reset();
    ASSERT_EQ(ea().SubscriptionCount<ScreenBeingChanged>(), 2u);
    ASSERT_EQ(ea().SubscriptionCount<NeedDoubleClick>(), 2u);

    screen("menu");
    EXPECT_EQ(*out, Lines{"Keep:menu"});
    EXPECT_EQ(ea().SubscriptionCount<ScreenBeingChanged>(), 1u);
    EXPECT_EQ(ea().SubscriptionCount<NeedDoubleClick>(), 2u) << "its other list keeps it";

    ea().PublishEvent(NeedDoubleClick{});
    EXPECT_EQ(ea().SubscriptionCount<NeedDoubleClick>(), 1u);
}

// Subscribed as A, relay, B, they are served B, relay, A. The relay's inner message reaches B and
// A before the outer one gets to A, so "A:double" comes ahead of "A:menu".
TEST_F(Aggregator, AMessagePublishedByAHandlerIsDeliveredCompletelyFirst) {
    auto a = listener("A");
    auto relay = std::make_shared<Relay>(out);
    ea().SubscribeEvent(relay);
    auto b = listener("B");
    screen("menu");
    EXPECT_EQ(*out, (Lines{"B:menu", "relay:menu begins", "B:double", "A:double", "relay:menu ends",
                           "A:menu"}));
}

// Only a1 is passed, yet a2 disappears as well, and from both message lists. The other class,
// subscribed between the two, keeps its entry.
TEST_F(Aggregator, UnsubscribingOneObjectRemovesEveryObjectOfItsClass) {
    auto a1 = listener("A1");
    auto other = std::make_shared<OtherListener>("O", out);
    ea().SubscribeEvent(other);
    auto a2 = listener("A2");
    ea().UnsubscribeEvent(a1.get());
    screen("menu");
    ea().PublishEvent(NeedDoubleClick{});
    EXPECT_EQ(*out, Lines{"O:menu"});
    EXPECT_EQ(ea().SubscriptionCount<NeedDoubleClick>(), 0u);
}

// The live listener's entry goes at once. The one left over belongs to the dead listener, although
// it was of the same class, and the next publication removes it.
TEST_F(Aggregator, UnsubscribingLeavesGoneEntriesForTheNextPublication) {
    auto a = listener("A");
    auto gone = listener("Gone");
    gone.reset();
    ea().UnsubscribeEvent(a.get());
    EXPECT_EQ(ea().SubscriptionCount<ScreenBeingChanged>(), 1u);
    screen("menu");
    EXPECT_EQ(ea().SubscriptionCount<ScreenBeingChanged>(), 0u);
}

TEST_F(Aggregator, ChangesMadeByAHandlerTakeEffectFromTheNextDelivery) {
    auto a = listener("A");
    auto meddler = std::make_shared<Meddler>();
    meddler->out = out;
    meddler->toSubscribe = std::make_shared<OtherListener>("New", out);
    // Keeps the newcomer alive once the meddler has cleared its own pointer; without this its weak
    // entry would be dead by the second message.
    auto newcomer = meddler->toSubscribe;
    meddler->toUnsubscribe = a.get();
    // Subscribed after A, so it is served before A and changes the subscriptions while A's turn is
    // still to come.
    ea().SubscribeEvent(meddler);

    screen("first");
    EXPECT_EQ(*out, (Lines{"meddler:first", "A:first"}))
        << "the newcomer waits; the removed one still hears this delivery";
    out->clear();
    screen("second");
    // The newcomer was added last and is therefore served first, and A has gone.
    EXPECT_EQ(*out, (Lines{"New:second", "meddler:second"}));
}

TEST_F(Aggregator, AHandlerErrorReachesThePublisherAndEndsThatDelivery) {
    auto a = listener("A");
    auto thrower = std::make_shared<Thrower>();
    // Subscribed last, the thrower is served first, so its exception leaves PublishEvent before A
    // gets its turn.
    ea().SubscribeEvent(thrower);
    EXPECT_THROW(screen("menu"), std::runtime_error);
    EXPECT_EQ(*out, Lines{}) << "later subscribers do not receive it";
}

TEST_F(Aggregator, ADestroyedComponentCountsAsGoneEvenWhileStillInMemory) {
    auto go = GameObject::create("Listener");
    auto* comp = go->addComponent<ListeningComponent>();
    comp->out = out;
    ea().SubscribeEvent(comp);
    screen("before");
    // With this reference the memory outlives the destroy, so a weak pointer would not have
    // expired. The aggregator has to ask whether the component was destroyed.
    auto held = comp->shared_from_this();
    GameObject::destroy(go.get());
    // The destroy takes effect by the end of a frame, so one must pass before the second message.
    step();
    screen("after");
    EXPECT_EQ(*out, Lines{"comp:before"});
    EXPECT_EQ(ea().SubscriptionCount<ScreenBeingChanged>(), 0u);
}

// This message type has had no subscriber, so both publishing and counting must cope with a list
// that is empty or does not exist yet.
TEST_F(Aggregator, PublishingWithoutSubscribersDoesNothing) {
    ea().PublishEvent(ChangeVehicleBigCmd{false, nullptr});
    EXPECT_EQ(ea().SubscriptionCount<ChangeVehicleBigCmd>(), 0u);
}

// The listener is still alive here. It hears nothing because its subscription stayed with the
// previous instance.
TEST_F(Aggregator, NewInstanceStartsEmptyAndBecomesTheSharedOne) {
    auto a = listener("A");
    auto& fresh = EventAggregator::NewInstance();
    EXPECT_EQ(&fresh, &EventAggregator::Instance());
    screen("menu");
    EXPECT_EQ(*out, Lines{});
}

TEST_F(Aggregator, TheHarnessRecorderSeesEveryPublishedMessageWithItsValues) {
    auto& seen = messages();
    ea().PublishEvent(GameSceneBeingChanged("GameSceneFarm", "SceneSelector"));
    ea().PublishEvent(ShowInterstitialAd(AdManagerEnum::NimbusAds));
    ea().PublishEvent(GlobalSettingsChanged(false, "SoundOn"));
    EXPECT_EQ(seen.names(),
              (Lines{"GameSceneBeingChanged", "ShowInterstitialAd", "GlobalSettingsChanged"}));
    // Guards the [0] reads that follow.
    ASSERT_EQ(seen.of<GameSceneBeingChanged>().size(), 1u);
    EXPECT_EQ(seen.of<GameSceneBeingChanged>()[0].PrevSceneName, "SceneSelector");
    EXPECT_EQ(seen.of<ShowInterstitialAd>()[0].AdManager, AdManagerEnum::NimbusAds);
    EXPECT_EQ(seen.of<GlobalSettingsChanged>()[0].WhatHasChanged, "SoundOn");
    EXPECT_FALSE(seen.of<GlobalSettingsChanged>()[0].FromSettings);
}

} // namespace
} // namespace wm::test
