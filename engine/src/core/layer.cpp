/*
 * Builds the two node types whose content size is the window size at construction.
 */
#include "pw/layer.h"

namespace pw {

Layer::Layer() { use_window_as_content(); }
std::shared_ptr<Layer> Layer::create() { return std::make_shared<Layer>(); }

Scene::Scene() { use_window_as_content(); }
std::shared_ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

}  // namespace pw
