#pragma once
// A soft body: a central point and a ring of `pointCount` points, each an object of its own with
// a Rigidbody2D and a CircleCollider2D, held together by springs (spokes to the centre, rim to the
// neighbours, and one-over to stiffen the outline), and kept in shape by a JellyShapeKeeper. The
// points
// are created in the owner's first frame and named "<owner> Central Ref Point" and "<owner> Ref
// Point <n>" (n from 1), after the owner's name at that moment. The owner's transform follows the
// centre; moving it from game code moves the whole body there and resets its shape. Colliders on
// the owner and its children ride on the central body. The points carry the owner's tag, and its
// layer unless `pointLayer` names another (a cloud whose trigger senses what its points must not
// bump into). When the owner's scale changes (an
// animation that grows it in), the rest shape, springs and point circles follow it.
//
// For the renderer: ringWorld() is the deformed outline (each ring point pushed out by its
// collider radius, so outline and collision edge agree), ringRestUV() where each outline point
// sits on the sprite's rectangle (0..1, origin bottom-left), centerWorld() the centre. A
// MeshRenderer on the owner gets the outline as a triangle fan every frame.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/physics/body_host.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/step_listener.h"
#include "platform/softbody/jelly_rest_shape.h"
#include "platform/softbody/jelly_shape_keeper.h"

#include <vector>

namespace wm {

class MeshRenderer;
class SpringJoint2D;
class CircleCollider2D;
class PolygonCollider2D;

class JellySprite : public Component, public BodyHost, public StepListener {
public:
    // Shape and tuning (scene data); changes take effect when the points are made.
    int pointCount() const { return pointCount_; }
    Vec2 size() const { return size_; } // the sprite rectangle, local units (owner scale applies)

    // Mass of each point, kilograms. addForce gives every point the same push, so the whole body
    // gains force x step / mass of speed.
    float mass() const { return mass_; }
    void setMass(float kilogramsPerPoint); // takes effect with reapplyMass()
    void reapplyMass();

    float stiffness() const { return stiffness_; } // spring frequency, hertz
    void setStiffness(float hertz);
    float damping() const { return damping_; } // spring damping ratio
    void setDamping(float ratio);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);

    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Puts the centre at `world`; with `resetShape` the ring takes its rest shape around it and
    // every point stops, else the body moves as it is.
    void setPosition(Vec2 world, bool resetShape = true);
    void resetShape();

    bool pointsReady() const { return centre_.body.alive(); }
    Rigidbody2D* centralBody() const { return centre_.body.get(); }
    // Ring bodies in order 1..N; entries whose object was destroyed are null.
    std::vector<Rigidbody2D*> ringBodies() const;
    // The same one at a time, without the list: i in 0..ringSize()-1.
    std::size_t ringSize() const { return ring_.size(); }
    Rigidbody2D* ringBody(std::size_t i) const;

    Vec2 centerWorld() const;
    std::vector<Vec2> ringWorld() const;
    const std::vector<Vec2>& ringRestUV() const { return rest_.uv; }
    // Times the body was found tangled or blown up and put back into shape.
    int recoveryCount() const { return recoveries_; }

    // How much the drawn outline is pressed flat (0 none .. 0.3), towards its lowest point and
    // wider, as under a resting finger. Only the drawing changes: the bodies are left alone.
    float pressSquash() const { return pressSquash_; }
    void setPressSquash(float amount);

    Rigidbody2D* hostedBody() const override;

    template <class Builder>
    static void describe(Builder& t);

protected:
    void Start() override;
    void LateUpdate() override; // hands the outline to a MeshRenderer on the object
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void beforePhysicsStep(float dt) override;
    void afterPhysicsStep(float dt) override;

private:
    float pressSquash_ = 0;
    struct Point {
        Ref<GameObject> object;
        Ref<Rigidbody2D> body;
        Ref<CircleCollider2D> circle;
    };

    void validate();
    bool fitsTheWorld(); // warns once and makes the jelly inert when it does not
    void createPoints();
    Point makePoint(const std::string& name, Vec2 at, float radius);
    // Ring indices; -1 is the centre.
    void connect(int from, int to, float frequencyScale, float minFactor, float maxFactor);
    Point& pointAt(int index) { return index < 0 ? centre_ : ring_[std::size_t(index)]; }
    Vec2 restOffset(int index) const {
        return index < 0 ? Vec2{} : rest_.offsets[std::size_t(index)];
    }
    JellyRestShape restShapeFor(Vec2 scale) const;
    float centreRadius() const;
    void followScale();
    void placeRing(Vec2 center, bool stop);
    void addTouchArea(GameObject& centre);
    void followCentre();
    void checkShape();
    void setPointsActive(bool active);
    void destroyPoints();

    int pointCount_ = 16;
    Vec2 size_{2, 2};
    float pointRadiusFraction_ = 0.2f; // of the smaller half-size
    float mass_ = 1;
    float stiffness_ = 3.5f;
    float damping_ = 0.35f;
    float gravityScale_ = 1;
    float drag_ = 0.2f;
    float friction_ = 0.5f;
    float bounciness_ = 0;
    int pointLayer_ = -1; // -1: the owner's

    Point centre_;
    Ref<MeshRenderer> mesh_;
    std::vector<Point> ring_;
    struct Spring {
        Ref<SpringJoint2D> joint;
        float frequencyScale;
        int from, to;
        float minFactor, maxFactor;
    };
    std::vector<Spring> springs_;
    JellyRestShape rest_;
    JellyShapeKeeper keeper_;
    Vec2 ownerSynced_;
    Vec2 scaleUsed_{1, 1};
    float restRotation_ = 0;
    Ref<PolygonCollider2D> touchArea_;
    bool listening_ = false;
    bool strayWarned_ = false;
    bool inert_ = false; // placed or sized beyond the world: no points are made
    int badSteps_ = 0;
    int recoveries_ = 0;
};

} // namespace wm
