/*
 * Runs the launcher behind the Actor interface: ball values are read through the chain from actor
 * record to avatar record to avatar definition, and the picture and position come from a scene
 * object held by handle. Init() needs the record id set beforehand, makes that object and puts it
 * at the record's launch x; UnInit() destroys it. Getters that miss a record or the object give
 * null or zero. The launching and collecting flags decide whether the picture is shown and raise
 * events when they change.
 */
#include "play_field/actor_impl.h"

#include "platform/format.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene.h"
#include "play_field/play_field_records.h"

namespace Client::Object {

Actor* ActorObject::owner() const { return owner_; }

// The template's picture is replaced when the whole chain holds: a renderer, a selected ball, its
// definition and a skin path that is not empty.
void ActorObject::Init(ActorImpl* owner) {
  owner_ = owner;
  const Info::User::BallInfoManager* balls = Records::UserBalls();
  const Info::User::BallInfo* selected = balls ? balls->selectedBallInfo() : nullptr;
  const Data::Definition::BallData* skin = selected ? selected->definitionData() : nullptr;
  if (Platform::SpriteRenderer* sprite = ball_renderer_.get(); sprite && skin && !skin->ballSkinPath().empty())
    sprite->SetSprite(skin->ballSkinPath());
}

// Clears the object's pointer back to this launcher, which would otherwise dangle; the scene
// object itself is destroyed in UnInit(), not here.
ActorImpl::~ActorImpl() {
  if (ActorObject* object = actor_object_.get()) object->UnInit();
}

Platform::Vec3 ActorImpl::launchPos() const {
  const ActorObject* object = actor_object_.get();
  return object ? object->position() : Platform::Vec3::zero();
}

// The records are looked up by id on every read (hash look-ups): a cached reference could
// outlive its record.
Info::Game::ActorInfo* ActorImpl::actorInfo() const {
  Info::Game::ActorInfoManager* records = Records::Actors();
  return records && actor_uid_ != 0 ? records->GetActorInfoByUniqueID(actor_uid_) : nullptr;
}

Info::User::AvatarInfo* ActorImpl::avatarInfo() const {
  const Info::Game::ActorInfo* actor = actorInfo();
  Info::User::AvatarInfoManager* avatars = Records::UserAvatars();
  return actor && avatars ? avatars->GetAvatarInfoByUniqueID(actor->avatarUID()) : nullptr;
}

const Data::Definition::AvatarData* ActorImpl::avatarData() const {
  const Info::User::AvatarInfo* avatar = avatarInfo();
  return avatar ? avatar->definitionData() : nullptr;
}

float ActorImpl::ballSpeed() const {
  const Data::Definition::AvatarData* data = avatarData();
  return data ? data->ballSpeed() : 0.f;
}

float ActorImpl::ballDelay() const {
  const Data::Definition::AvatarData* data = avatarData();
  return data ? data->ballDelay() : 0.f;
}

float ActorImpl::ballPower() const {
  const Data::Definition::AvatarData* data = avatarData();
  return data ? static_cast<float>(data->ballPower()) : 0.f;
}

void ActorImpl::Init(const std::string& template_path, Platform::GameObject* root) {
  // A second call skips creation and just moves the existing object back to the record's launch x.
  if (!actor_object_) {
    Platform::GameObject* instance = Platform::Templates::Instantiate(template_path, root);
    ActorObject* object = instance ? instance->GetComponent<ActorObject>() : nullptr;
    if (!object) {
      Platform::Log::Error(Platform::Format("[Actor] the launcher template '{0}' has no ActorObject", template_path));
      // The launch point must exist even without a picture: the balls fly from it.
      if (!instance) instance = &Platform::Engine::Current().CreateGameObject("Launcher", root);
      // A component added here has no ball renderer, so its Init() sets no sprite.
      object = &instance->AddComponent<ActorObject>();
    }
    actor_object_.Reset(object);
    object->Init(this);
    Show(true);
  }
  const Info::Game::ActorInfo* info = actorInfo();
  actor_object_->SetLocalPosition({info ? info->launchPosX() : 0.f, 0, 0});
}

void ActorImpl::UnInit() {
  if (ActorObject* object = actor_object_.get()) {
    object->UnInit();
    Platform::Destroy(&object->gameObject());
  }
  actor_object_.Reset();
}

void ActorImpl::Show(bool show) {
  if (ActorObject* object = actor_object_.get()) object->SetActive(show);
}

void ActorImpl::SetLaunchingBall(bool launching) {
  if (launching == lanuching_ball_) return;
  lanuching_ball_ = launching;
  // Hidden between the last launch and the first landing: no ball is at the launch point.
  if (!launching && !collecting_ball_) Show(false);
  // The flag is stored before the event, so a handler that asks isLanuchingBall() gets the new
  // value.
  on_launching_ball_.Raise(launching);
}

void ActorImpl::SetCollectingBall(bool collecting) {
  if (collecting == collecting_ball_) return;
  collecting_ball_ = collecting;
  if (collecting) Show(true);
  on_collecting_ball_.Raise(collecting);
}

// Writes both places: launchPos() reads the scene object, while the next Init() reads the record.
void ActorImpl::SetLaunchPos(Platform::Vec3 pos) {
  if (Info::Game::ActorInfo* info = actorInfo()) info->SetLaunchPosX(pos.x);
  if (ActorObject* object = actor_object_.get()) object->SetLocalPosition({pos.x, 0, 0});
}

void ActorImpl::ScoreUp(int score) {
  if (Info::Game::ActorInfo* info = actorInfo()) info->ScoreUp(score);
}

}  // namespace Client::Object
