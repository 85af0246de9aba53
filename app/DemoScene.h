#pragma once
// "ui-demo": a lit 3D scene with a panel of every interface widget, to see and click.

namespace qm {
class Scene;
}

namespace qm::app {

/// Fills a scene with the demo.
void BuildDemoScene(Scene& scene);

} // namespace qm::app
