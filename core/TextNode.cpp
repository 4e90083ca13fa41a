/*
 * Defines the refresh of a text node with an empty body.
 */
#include "core/TextNode.h"

void TextNode::UpdateText() {}
