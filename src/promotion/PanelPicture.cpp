#include "promotion/PanelPicture.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/ImageDecoder.h"
#include "platform/services/LinkAddress.h"
#include "platform/services/PlatformIdentity.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "promotion/PromoWeb.h"
#include "sandbox/StoreSettings.h"
#include "sandbox/display.h"

namespace promotion {

PanelPicture::~PanelPicture() {
  // A picture nobody shows any more would otherwise stay in memory for the whole run.
  if (!registered_.empty()) {
    if (sb::SpriteLibrary* sprites = sb::SpriteLibrary::instance()) sprites->remove(registered_);
  }
}

void PanelPicture::fetch(const sb::Scene& scene, const std::string& address) { download_.fetch(scene, address); }

bool PanelPicture::done() const { return download_.done(); }

sb::Sprite PanelPicture::take(const sb::Component& panel) {
  sb::ImageResult decoded;
  {
    const std::shared_ptr<sb::WebRequest> request = download_.take();
    if (!request) return {};  // the web client has said what went wrong
    decoded = sb::ImageDecoder(PromoWeb::pictureLimits()).decode(request->bytes(), request->url());
  }  // the bytes are not needed any more
  if (!decoded.image) return {};  // the decoder has said why
  const std::string spriteName = "promotion/" + panel.type().name + "/" + std::to_string(panel.handle().slot) +
                                 "." + std::to_string(panel.handle().generation);
  sb::SpriteLibrary* sprites = sb::SpriteLibrary::instance();
  if (!sprites) {
    sb::logWarning("promoted picture not shown: no sprite library is running");
    return {};
  }
  if (!sprites->registerImage(spriteName, *decoded.image)) return {};
  registered_ = spriteName;
  return sb::Sprite{spriteName};
}

void showPanel(sb::Component& panel, sb::UiImage* picture, const sb::Sprite& sprite, sb::Object* text,
               sb::Object* frame) {
  if (picture) picture->sprite = sprite;
  if (text) {
    if (auto* label = text->get<sb::Label>()) label->setEnabled(true);
  }
  if (auto* own = panel.object().get<sb::UiImage>()) own->setEnabled(true);
  if (frame) frame->setActive(true);
}

std::string ownStorePage(const sb::Scene& scene) {
  // The pointer is null when the main camera has no display component, and the platform's setting
  // is used instead.
  if (const display* d = scene.onMainCamera<display>()) return d->globalGame;
  return sb::currentPlatform() == sb::PlatformKind::IPhone ? sandbox::kStorePageIphone : sandbox::kStorePageAndroid;
}

}  // namespace promotion
