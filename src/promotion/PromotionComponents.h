#pragma once

namespace promotion {

/// Registers the cross-promotion panels and their tap handlers. Harmless to call twice.
void registerPromotionComponents();

}  // namespace promotion
