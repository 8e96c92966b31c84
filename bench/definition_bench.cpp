// Start-up cost of the balance tables: reading the shipped table files and parsing them
// into the four tables, as DefinitionDataManager::Init and Load do. Target: under 2 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "definition/avatar_data_manager_impl.h"
#include "definition/ball_data_manager_impl.h"
#include "definition/brick_data_manager_impl.h"
#include "definition/definition_data_loader_manager.h"
#include "definition/stage_data_manager_impl.h"
#include "platform/resources.h"

namespace {

using namespace Client::Data;
using namespace Client::Data::Definition;

std::vector<std::unique_ptr<DefinitionDataBase>> MakeTables() {
  std::vector<std::unique_ptr<DefinitionDataBase>> tables;
  tables.push_back(std::make_unique<AvatarDataManagerImpl>());
  tables.push_back(std::make_unique<BallDataManagerImpl>());
  tables.push_back(std::make_unique<BrickDataManagerImpl>());
  tables.push_back(std::make_unique<StageDataManagerImpl>());
  for (const auto& table : tables) table->Init();
  return tables;
}

void LoadAll(std::vector<std::unique_ptr<DefinitionDataBase>>& tables, benchmark::State& state) {
  for (const auto& table : tables)
    if (!table->Load()) state.SkipWithError("a shipped table failed to load");
}

// Files read from disk and parsed: the whole start-up step.
void BM_ReadAndParseShippedTables(benchmark::State& state) {
  Platform::Resources::SetRoot(VOLLEY_SOURCE_ASSETS);
  for (auto _ : state) {
    DefinitionDataLoaderManager::Reset();
    auto tables = MakeTables();
    LoadAll(tables, state);
    benchmark::DoNotOptimize(tables.data());
    for (const auto& table : tables) table->UnInit();
  }
}
BENCHMARK(BM_ReadAndParseShippedTables)->Unit(benchmark::kMicrosecond);

// The texts already in memory: parsing and building the tables alone.
void BM_ParseShippedTables(benchmark::State& state) {
  Platform::Resources::SetRoot(VOLLEY_SOURCE_ASSETS);
  DefinitionDataLoaderManager::Reset();
  DefinitionDataLoaderManager::instance();
  for (auto _ : state) {
    auto tables = MakeTables();
    LoadAll(tables, state);
    benchmark::DoNotOptimize(tables.data());
    for (const auto& table : tables) table->UnInit();
  }
}
BENCHMARK(BM_ParseShippedTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
