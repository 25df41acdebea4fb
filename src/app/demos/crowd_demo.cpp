// The demo behind the scenario "crowd": twelve toy figures cross a round plaza to swapped places,
// walking past each other and around the planter in its middle.

#include <cmath>
#include <numbers>

#include "base/log.h"
#include "base/record.h"
#include "engine/canvas/text.h"
#include "engine/platform/clock.h"
#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "space/crowd/avoidance_controller.h"

namespace diorama {
namespace {

constexpr float kArrived = 0.08f;  ///< Units from its place at which a figure has arrived.

struct Figure {
    Ref<engine::Node> node;
    Ref<AvoidanceController> controller;
    Vector3 place;
    bool arrived = false;
    float stride = 0;  ///< Units walked, for the bob of its steps.
};

}  // namespace

/// Clones `figure` once for each of `colors` onto a circle of `radius`, and sends each to the
/// place across the circle, turned on by `turn` degrees so that the paths pass beside the middle.
/// The label counts arrivals; once all are in, the log says how close any two came.
class CrowdDemo final : public engine::Behaviour {
public:
    Ref<engine::Node> figure;
    Weak<engine::Text> label;
    std::vector<Color> colors;
    float radius = 6;
    float turn = 25;     ///< Degrees.
    float speed = 1.2f;  ///< Units a second.

    FIELDS(figure, label, colors, radius, turn, speed)

private:
    void Start() override {
        const auto count = static_cast<float>(colors.size());
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / count;
            const float across = angle + std::numbers::pi_v<float> + glm::radians(turn);
            const auto node = figure->Instantiate(GetNode());
            node->SetPosition({radius * std::cos(angle), 0, radius * std::sin(angle)});
            node->SetActive(true);
            if (const auto body = node->Find("Body")) {
                body->GetComponent<engine::Renderer>()->GetMaterial()->SetMainColor(colors[i]);
            }
            Figure walker{node,
                          node->GetComponent<AvoidanceController>(),
                          {radius * std::cos(across), 0, radius * std::sin(across)}};
            walker.controller->SetTarget(walker.place, speed, speed * 1.5f);
            Face(walker, walker.place - node->Position());
            figures_.push_back(std::move(walker));
        }
        ShowCount();
    }

    void Update() override {
        const float delta = engine::Time::Delta();
        for (Figure& walker : figures_) {
            if (walker.arrived) continue;
            const Vector3 position = walker.node->Position();
            const Vector3 step = walker.controller->CalculateMovementDelta(position, delta);
            walker.node->SetPosition(position + step);
            const float length = glm::length(step);
            if (length > 1e-4f) Face(walker, step);
            walker.stride += length;
            if (const auto body = walker.node->Find("Body")) {
                // A toy's waddle: a little hop at each step, and none at rest.
                const float hop = length > 1e-4f ? std::abs(std::sin(walker.stride * 5)) : 0;
                body->SetLocalPosition({0, 0.42f + 0.06f * hop, 0});
            }
            if (!walker.arrived &&
                glm::distance(walker.node->Position(), walker.place) < kArrived) {
                walker.arrived = true;
                walker.controller->SetTarget(walker.place, 0, 0);
                // Home again, it stands still and turns to look at the planter.
                Face(walker, -walker.node->Position());
                if (const auto body = walker.node->Find("Body"))
                    body->SetLocalPosition({0, 0.42f, 0});
                ShowCount();
            }
        }
        MeasureGaps();
    }

    static void Face(Figure& walker, const Vector3& direction) {
        const Vector3 flat{direction.x, 0, direction.z};
        if (glm::length(flat) > 1e-5f) walker.node->SetRotation(LookRotation(glm::normalize(flat)));
    }

    void MeasureGaps() {
        for (std::size_t a = 0; a < figures_.size(); ++a) {
            for (std::size_t b = a + 1; b < figures_.size(); ++b) {
                const float gap =
                    glm::distance(AvoidanceController::To2D(figures_[a].node->Position()),
                                  AvoidanceController::To2D(figures_[b].node->Position()));
                // The agents' radii, which the figures' scale has grown.
                const float radii = figures_[a].controller->Agent()->Radius() +
                                    figures_[b].controller->Agent()->Radius();
                closest_ = std::min(closest_, gap / radii);
            }
        }
    }

    void ShowCount() {
        const auto arrived = std::ranges::count_if(figures_, &Figure::arrived);
        if (const auto text = label.Lock()) {
            text->SetText(fmt::format("到达 {}/{}", arrived, figures_.size()));
        }
        if (arrived != static_cast<long>(figures_.size()) || reported_) return;
        reported_ = true;
        Log::Info(
            "All {} figures arrived in {:.1f} s; the closest two kept {:.2f} of the sum of "
            "their radii",
            figures_.size(), engine::Time::Now() - started_, closest_);
        if (closest_ < 0.5f) Log::Error("Two figures came closer than half the sum of their radii");
    }

    std::vector<Figure> figures_;
    float closest_ = INFINITY;
    float started_ = engine::Time::Now();
    bool reported_ = false;
};

REGISTER_TYPE(CrowdDemo);

}  // namespace diorama
