/*
 * Records lifecycle callbacks as text so that tests can compare their order. Behaviours and the
 * engine module append to one log, which interleaves their entries in call order; the log lasts
 * for the whole process, so tests must clear it themselves.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"

namespace kestrel::test {

// A shared log of lifecycle calls, as "name:Callback" entries.
inline std::vector<std::string>& CallLog() {
    // A static inside an inline function is one object for the whole program, so all test files
    // share it.
    static std::vector<std::string> log;
    return log;
}

class RecorderBehaviour : public Behaviour {
public:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override {
        if (recordFixed) Record("FixedUpdate");
    }
    void Update() override {
        Record("Update");
        // The hook runs after the entry is written, so whatever it logs follows "Update".
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

    std::function<void(RecorderBehaviour*)> onUpdate;
    // Fixed steps depend on the frame length; most tests leave them out of the log.
    bool recordFixed = false;

private:
    void Record(const char* what) { CallLog().push_back(name() + ":" + what); }
};

class PhaseModule : public EngineModule {
public:
    void OnInput() override { CallLog().push_back("module:Input"); }
    void OnFixedStep(float) override { CallLog().push_back("module:FixedStep"); }
    void OnAfterUpdate(float, float) override { CallLog().push_back("module:AfterUpdate"); }
    void OnEndOfFrame() override { CallLog().push_back("module:EndOfFrame"); }
};

inline std::vector<std::string> Filter(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : CallLog()) {
        // This matches any name that begins with the prefix; add the colon to match one name
        // exactly.
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    }
    return out;
}

}  // namespace kestrel::test
