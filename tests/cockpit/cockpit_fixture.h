#pragma once
// Shared by the cockpit tests: the helicopter test world with the cockpit classes, and display
// elements built the way the scene builds them (a widget, and a camera drawing into a surface).

#include "cockpit/framework/base_mfd_renderer.h"
#include "cockpit/register_cockpit.h"
#include "helicopter/helicopter_fixture.h"
#include "render/camera.h"
#include "ui/ui.h"

#include <cmath>
#include <memory>
#include <string>

namespace cockpit_test {

using namespace engine;
using namespace Rotavex::MFD;
using helicopter_test::near;
using Rotavex::HelicopterSimulation::HelicopterSetup;

class CockpitTest : public helicopter_test::HelicopterTest {
protected:
    void SetUp() override {
        HelicopterTest::SetUp();
        Rotavex::registerCockpitClasses();
    }

    // A widget: an object with a rectangle, under `parent` if given.
    GameObject* widget(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = world_->createObject(name, parent);
        RectTransform::of(*o);
        return o;
    }
    // A display element of class T on a widget of its own, with a camera drawing into a small
    // surface.
    template <class T> T* element(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = widget(name, parent);
        T* e = o->addComponent<T>();
        auto* camera = world_->createObject(name + "Camera")->addComponent<Camera>();
        camera->cullingMask = 0;
        camera->targetTexture = std::make_shared<RenderTexture>(8, 8);
        e->cam = camera;
        return e;
    }
    // Points the root along a heading (degrees from north) and sets its world velocity.
    void fly(GameObject* heli, float heading, Vector3 velocity, Vector3 attitude = {}) {
        heli->transform().setRotation(Quaternion::Euler(attitude.x, heading, attitude.z));
        rb_->setVelocity(velocity);
    }
};

inline float localZ(const Transform& t) {
    return Mathf::DeltaAngle(0, t.localEulerAngles().z);
}

} // namespace cockpit_test
