/*
 * Corrects a node's sibling place, its first child's visibility or its rotation each frame,
 * writing the first two only when they have drifted.
 */
#include "menus/sibling_order.h"

#include "engine/core/node.h"

namespace tavlo {

void ForceFirstSibling::Update() {
  if (node().parent() && node().SiblingIndex() != 0) node().SetAsFirstSibling();
}

void ForceLastSibling::Update() {
  Node* parent = node().parent();
  if (parent && node().SiblingIndex() != static_cast<int>(parent->ChildCount()) - 1)
    node().SetAsLastSibling();
}

void DisableFirstChild::Update() {
  Node* first = node().Child(0);
  if (first && first->activeSelf()) first->SetActive(false);
}

void FixGlobalRotation::LateUpdate() {
  float parents = 0.0f;
  // Parents turned 30 and -10 sum to 20, so the node gets -20.
  for (const Node* p = node().parent(); p; p = p->parent()) parents += p->localRotation;
  node().localRotation = -parents;
}

}  // namespace tavlo
