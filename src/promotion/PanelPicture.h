#pragma once
#include <memory>
#include <string>

#include "platform/core/Assets.h"
#include "promotion/PromoDownload.h"

namespace sb {
class Component;
class Object;
class Scene;
class UiImage;
}  // namespace sb

namespace promotion {

/// The picture of a promoted game, for either panel: downloads it through its scene's client,
/// decodes it within the picture limits and registers it as a sprite, which goes again with
/// this object.
class PanelPicture {
 public:
  PanelPicture() = default;
  ~PanelPicture();
  PanelPicture(const PanelPicture&) = delete;
  PanelPicture& operator=(const PanelPicture&) = delete;

  /// Starts downloading `address` (an http(s) address; anything else fails at once) through
  /// the client of `scene`.
  void fetch(const sb::Scene& scene, const std::string& address);
  /// True once the download has ended, well or not, or when none was started.
  bool done() const;
  /// Turns the finished download into a sprite of `panel`'s own (one name per panel), or an
  /// empty sprite (logged) when the download failed, the bytes are no picture, the picture is
  /// too large or no sprite library is running.
  sb::Sprite take(const sb::Component& panel);

 private:
  PromoDownload download_;
  std::string registered_;
};

/// Shows a panel once its picture is there: the picture into `picture`, the label's text
/// component and the panel object's own image enabled, the frame activated. Missing pieces
/// are skipped.
void showPanel(sb::Component& panel, sb::UiImage* picture, const sb::Sprite& sprite, sb::Object* text,
               sb::Object* frame);
/// This game's own store page: the scene controller's when the scene has one, otherwise the
/// build's setting for the running platform (the menu has no scene controller).
std::string ownStorePage(const sb::Scene& scene);

}  // namespace promotion
