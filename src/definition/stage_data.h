/*
 * Holds one stage record, which is just its id. Readers get the interface, which has no setter;
 * only code holding the concrete class can fill it.
 */
#pragma once
// One stage of the game.
namespace Client::Data::Definition {

class StageData {
 public:
  virtual ~StageData() = default;
  virtual int stageID() const = 0;
};

class StageDataImpl final : public StageData {
 public:
  int stageID() const override { return stage_id_; }
  void SetStageID(int value) { stage_id_ = value; }

 private:
  int stage_id_ = 0;
};

}  // namespace Client::Data::Definition
