#pragma once
// One kind of brick: its type, its weight in the weighted draw and its object template.
#include <optional>
#include <string>

#include "definition/brick_type.h"

namespace Platform {
class GameObject;
}

namespace Client::Data::Definition {

// An object template among the packaged resources, built on demand.
class ObjectTemplate {
 public:
  explicit ObjectTemplate(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }
  // A new object built from the template under `parent`.
  Platform::GameObject* Instantiate(Platform::GameObject* parent = nullptr) const;

 private:
  std::string path_;
};

class BrickData {
 public:
  virtual ~BrickData() = default;
  virtual int brickID() const = 0;
  virtual BrickType brickType() const = 0;
  virtual int probRatio() const = 0;
  virtual const std::string& brickObjectPath() const = 0;
  // The template at brickObjectPath, looked up on every read; none when it is missing.
  virtual std::optional<ObjectTemplate> brickObject() const = 0;
};

class BrickDataImpl final : public BrickData {
 public:
  int brickID() const override { return brick_id_; }
  BrickType brickType() const override { return brick_type_; }
  int probRatio() const override { return prob_ratio_; }
  const std::string& brickObjectPath() const override { return brick_object_path_; }
  std::optional<ObjectTemplate> brickObject() const override;

  void SetBrickID(int value) { brick_id_ = value; }
  void SetBrickType(BrickType value) { brick_type_ = value; }
  void SetProbRatio(int value) { prob_ratio_ = value; }
  void SetBrickObjectPath(std::string value) { brick_object_path_ = std::move(value); }

 private:
  int brick_id_ = 0;
  BrickType brick_type_ = BrickType::Normal;
  int prob_ratio_ = 0;
  std::string brick_object_path_;
};

}  // namespace Client::Data::Definition
