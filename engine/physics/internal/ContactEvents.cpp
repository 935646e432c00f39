/*
 * Turns the overlaps and contacts of a step into messages for Behaviours. DetectTriggers and
 * RecordContact collect the current pairs, QueueStepEvents compares them with those of the step
 * before and queues the differences, and Dispatch delivers them. Both pair lists are kept sorted
 * by key, which the merge and the binary searches depend on. Pairs and events hold handles, not
 * pointers, because a handler may destroy objects while a batch is being delivered.
 */
#include "engine/physics/internal/ContactEvents.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BehaviourMessages.h"
#include "engine/physics/internal/Geometry.h"

namespace kestrel::physics {

// The lower serial goes into the upper half, so the order of the arguments does not matter:
// serials 7 and 3 give (3 << 32) | 7 either way. Sorting by key thus follows registration order.
std::uint64_t ContactEvents::PairKey(const Collider* a, const Collider* b) {
    const std::uint64_t lo = std::min(a->serial_, b->serial_);
    const std::uint64_t hi = std::max(a->serial_, b->serial_);
    return (lo << 32) | hi;
}

void ContactEvents::Reserve(std::size_t querierCount) {
    // Ten queriers reserve 64 + 4 * 10 = 104 pairs in each list and 208 events.
    const std::size_t pairs = 64 + 4 * querierCount;
    for (auto* v : {&triggerPairs_, &newTriggerPairs_, &contacts_, &newContacts_}) v->reserve(pairs);
    events_.reserve(2 * pairs);
}

// Stores the pair with the lower serial as a, whoever reports it. If self has serial 9 and other
// 4, the two change places, and a normal of (0, 1, 0) is stored as (0, -1, 0), so that it still
// fits the side called a.
void ContactEvents::RecordContact(const Collider* self, const Collider* other, const Vec3& point, const Vec3& normal,
                                  const Vec3& relativeVelocity) {
    Pair p;
    p.key = PairKey(self, other);
    // std::sort is not stable, so the order of recording has to be kept in the pair itself.
    p.sequence = static_cast<std::uint32_t>(newContacts_.size());
    p.point = point;
    if (self->serial_ < other->serial_) {
        p.a = self->handle();
        p.b = other->handle();
        p.normal = normal;
        p.relativeVelocity = relativeVelocity;
    } else {
        p.a = other->handle();
        p.b = self->handle();
        p.normal = -normal;
        p.relativeVelocity = -relativeVelocity;
    }
    newContacts_.push_back(p);
}

void ContactEvents::DetectTriggers() {
    newTriggerPairs_.clear();
    // Nothing moves during the pass, so the movers can be indexed by place.
    broadphase_.IndexMovers();
    for (Collider* a : registry_.queriers()) {
        if (!a->valid_) continue;
        // A solid collider pairs only with triggers: the movers around it that are solid too
        // (controllers, awake bodies) need not be visited.
        broadphase_.VisitNearIndexed(
            a->aabb_,
            [&](Collider* c) {
                if (c == a || !c->valid_ || !(a->isTrigger_ || c->isTrigger_)) return;
                // A pair of two colliders with bodies is found from the side registered first.
                if (c->hasBody() && c->serial_ < a->serial_) return;
                if (!a->aabb_.Overlaps(c->aabb_)) return;
                if (a->gameObject() == c->gameObject()) return;
                // Colliders welded into one body move together and do not trigger each other.
                if (a->body_ != nullptr && a->body_ == c->body_) return;
                if (registry_.IsIgnored(a, c)) return;
                // The exact shape test comes last, after the cheaper checks have dropped most
                // candidates.
                if (!ShapesOverlap(a->shape_, c->shape_)) return;
                const bool aFirst = a->serial_ < c->serial_;
                newTriggerPairs_.push_back(
                    Pair{PairKey(a, c), aFirst ? a->handle() : c->handle(), aFirst ? c->handle() : a->handle(), false});
            },
            !a->isTrigger_);
    }
    // QueueTriggerChanges merges this list with the previous one, and FindTriggerPair searches it
    // after the swap; both need it sorted.
    std::sort(newTriggerPairs_.begin(), newTriggerPairs_.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void ContactEvents::QueueStepEvents() {
    QueueTriggerChanges();
    QueueNewContacts();
}

// Walks two sorted lists side by side. With keys 5 and 8 before and 5 and 9 now, 5 stays, 8 exits
// and 9 enters. A key found only in the old list has ended, and one found only in the new list has
// begun.
void ContactEvents::QueueTriggerChanges() {
    std::size_t i = 0, j = 0;
    const auto& before = triggerPairs_;
    auto& now = newTriggerPairs_;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
            // Behaviours that were not told of the enter get no exit either.
            if (before[i].announced)
                events_.push_back(Event{EventKind::TriggerExit, before[i].key, before[i].a, before[i].b});
            ++i;
        } else if (i == before.size() || now[j].key < before[i].key) {
            events_.push_back(Event{EventKind::TriggerEnter, now[j].key, now[j].a, now[j].b});
            ++j;
        } else {
            // A pair whose enter never went out enters now instead.
            now[j].announced = before[i].announced;
            const EventKind kind = before[i].announced ? EventKind::TriggerStay : EventKind::TriggerEnter;
            events_.push_back(Event{kind, now[j].key, now[j].a, now[j].b});
            ++i;
            ++j;
        }
    }
    // The current pairs become the reference for the next step, and swapping lets both vectors
    // keep their memory.
    triggerPairs_.swap(newTriggerPairs_);
}

void ContactEvents::QueueNewContacts() {
    auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    // The first contact recorded for a pair describes it.
    std::sort(newContacts_.begin(), newContacts_.end(), [](const Pair& x, const Pair& y) {
        return x.key < y.key || (x.key == y.key && x.sequence < y.sequence);
    });
    newContacts_.erase(std::unique(newContacts_.begin(), newContacts_.end(),
                                   [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                       newContacts_.end());
    // Marks the end of this step's own contacts. Pairs carried over are appended behind it, and
    // the searches below must stay within the sorted part.
    const std::size_t fresh = newContacts_.size();
    for (std::size_t k = 0; k < fresh; ++k) {
        const Pair& p = newContacts_[k];
        // A contact that was already there in the previous step sends nothing, so a lasting touch
        // gives one enter.
        if (!std::binary_search(contacts_.begin(), contacts_.end(), p, byKey))
            events_.push_back(Event{EventKind::CollisionEnter, p.key, p.a, p.b, p.point, p.normal, p.relativeVelocity});
    }
    // A sleeping body is not re-tested, so its contacts carry over.
    auto sleeping = [](ObjectHandle h) {
        auto* c = static_cast<Collider*>(ObjectTable::Resolve(h));
        return c != nullptr && c->body_ != nullptr && c->body_->sleeping_ && !c->body_->isKinematic_;
    };
    for (const Pair& p : contacts_) {
        // Without the carry-over, a body that wakes in the same place would report its old
        // contacts as new. A pair recorded in this step as well is not added a second time.
        if ((sleeping(p.a) || sleeping(p.b)) &&
            !std::binary_search(newContacts_.begin(), newContacts_.begin() + static_cast<std::ptrdiff_t>(fresh), p,
                                byKey))
            newContacts_.push_back(p);
    }
    // The carried pairs broke the order that the next step's binary search in contacts_ needs.
    if (newContacts_.size() != fresh) std::sort(newContacts_.begin(), newContacts_.end(), byKey);
    contacts_.swap(newContacts_);
}

// Drops every pair of the collider. Announced trigger pairs get their exit here, because the next
// comparison will no longer know them; contacts end without a message.
void ContactEvents::ForgetCollider(ObjectHandle h, bool stepping) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < triggerPairs_.size(); ++r) {
        const Pair& p = triggerPairs_[r];
        if (p.a == h || p.b == h) {
            if (p.announced) Queue(Event{EventKind::TriggerExit, p.key, p.a, p.b}, stepping);
            continue;
        }
        // Moving the kept pairs forward preserves their order, so the list stays sorted for
        // FindTriggerPair.
        triggerPairs_[w++] = p;
    }
    triggerPairs_.resize(w);
    std::erase_if(contacts_, [h](const Pair& p) { return p.a == h || p.b == h; });
}

void ContactEvents::Queue(const Event& e, bool stepping) {
    // While a batch is being delivered, the event joins its end. An exit caused by an enter
    // handler thus goes out in the same batch, after that enter has been sent to both sides.
    if (dispatching_ != nullptr) {
        dispatching_->push_back(e);
    } else if (stepping) {
        events_.push_back(e);
    } else {
        immediateEvents_.push_back(e);
    }
}

void ContactEvents::Dispatch(std::vector<Event>& queue) {
    // A handler may lead to another Dispatch, so the outer queue is remembered and restored
    // afterwards.
    std::vector<Event>* previous = dispatching_;
    dispatching_ = &queue;
    // Handlers can append to this queue, which may move its storage: the loop goes by index, reads
    // the size anew each time and copies the event before delivering it.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Event e = queue[i];
        Deliver(e);
    }
    queue.clear();
    dispatching_ = previous;
}

// The pointer is good only until triggerPairs_ changes, which a handler can bring about.
ContactEvents::Pair* ContactEvents::FindTriggerPair(std::uint64_t key) {
    auto it = std::lower_bound(triggerPairs_.begin(), triggerPairs_.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != triggerPairs_.end() && it->key == key ? &*it : nullptr;
}

void ContactEvents::Deliver(const Event& e) {
    auto* a = static_cast<Collider*>(ObjectTable::Resolve(e.a));
    auto* b = static_cast<Collider*>(ObjectTable::Resolve(e.b));
    // Once either collider is destroyed the event is dropped, exits included, as there is nothing
    // left to pass to the handler.
    if (a == nullptr || b == nullptr) return;
    switch (e.kind) {
        case EventKind::TriggerEnter:
        case EventKind::TriggerStay: {
            // An earlier handler of the batch may have ended the pair.
            Pair* pair = a->world_ == world_ && b->world_ == world_ ? FindTriggerPair(e.key) : nullptr;
            if (pair == nullptr) return;
            // Set before any handler runs: a handler may remove the pair, which would leave the
            // pointer stale, and ForgetCollider must already see that an exit is due.
            pair->announced = true;
            SendTrigger(e.kind, e.a, e.b);
            SendTrigger(e.kind, e.b, e.a);
            break;
        }
        case EventKind::TriggerExit:
            // No lookup here, since the pair has left triggerPairs_ by the time its exit is
            // queued.
            SendTrigger(e.kind, e.a, e.b);
            SendTrigger(e.kind, e.b, e.a);
            break;
        case EventKind::CollisionEnter:
            SendCollision(e.a, e.b, e.point, e.normal, e.relativeVelocity);
            // The second side gets the same point, with normal and velocity reversed to match its
            // own view.
            SendCollision(e.b, e.a, e.point, -e.normal, -e.relativeVelocity);
            break;
    }
}

// The message goes to the Behaviours of the collider's object and, when the collider belongs to
// a body on an ancestor, to those of the body's object too.
template <class Fn>
void ContactEvents::ForEachReceiver(ObjectHandle selfHandle, ObjectHandle otherHandle, Fn&& fn) {
    auto* self = static_cast<Collider*>(ObjectTable::Resolve(selfHandle));
    if (self == nullptr || self->gameObject() == nullptr) return;
    const ObjectHandle own = self->gameObject()->handle();
    // With the body on the collider's own object, both handles are equal and the second becomes 0,
    // so its Behaviours are not called twice. Without a body, bodyObject_ is already 0.
    const ObjectHandle targets[2] = {own, self->bodyObject_ != own ? self->bodyObject_ : 0};
    for (ObjectHandle target : targets) {
        if (target == 0) continue;
        ForEachBehaviour(target, [&](Behaviour* behaviour) {
            // Resolved again for each Behaviour, because the one before may have destroyed the
            // other collider; the rest are then not called.
            auto* other = static_cast<Collider*>(ObjectTable::Resolve(otherHandle));
            if (other != nullptr) fn(behaviour, other);
        });
    }
}

void ContactEvents::SendTrigger(EventKind kind, ObjectHandle self, ObjectHandle other) {
    ForEachReceiver(self, other, [kind](Behaviour* behaviour, Collider* collider) {
        switch (kind) {
            case EventKind::TriggerEnter: behaviour->OnTriggerEnter(collider); break;
            case EventKind::TriggerStay: behaviour->OnTriggerStay(collider); break;
            case EventKind::TriggerExit: behaviour->OnTriggerExit(collider); break;
            // Collisions carry more data and go through SendCollision.
            case EventKind::CollisionEnter: break;
        }
    });
}

void ContactEvents::SendCollision(ObjectHandle self, ObjectHandle other, const Vec3& point, const Vec3& normal,
                                  const Vec3& relativeVelocity) {
    ForEachReceiver(self, other, [&](Behaviour* behaviour, Collider* collider) {
        // Built afresh for each Behaviour, so changes made by one handler do not reach the next.
        Collision collision;
        collision.collider = collider;
        // This is the body that owns the other collider after welding, which may sit above the
        // nearest one; it is null for static colliders and controllers.
        collision.rigidbody = collider->body_;
        collision.point = point;
        collision.normal = normal;
        collision.relativeVelocity = relativeVelocity;
        behaviour->OnCollisionEnter(collision);
    });
}

}  // namespace kestrel::physics
