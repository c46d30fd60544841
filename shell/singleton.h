#pragma once
#include <string>
#include <typeinfo>

#include "platform/engine.h"
#include "shell/config.h"

namespace detail {
std::string ReadableTypeName(const std::type_info& type);

// The registration both bases share: one instance of T per process, which
// counts as none once its object is destroyed.
template <class T>
class RegisteredInstance : public ComponentOf<T> {
 protected:
  static bool IsAlive() { return _instance && _instance->gameObject && !_instance->gameObject->IsDestroyed(); }
  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }
  static inline T* _instance = nullptr;  // non-owning
};
}  // namespace detail

// Base of a manager that lives inside one scene. The first T component to be
// created registers itself; a later one destroys its own object. A registered
// instance whose object is destroyed counts as none.
template <class T>
class Singleton : public detail::RegisteredInstance<T> {
  using Base = detail::RegisteredInstance<T>;

 public:
  // The registered instance, or null. Never searches, never creates.
  static T* Instance() { return Base::IsAlive() ? Base::_instance : nullptr; }

  void Awake() override { RegisterSingleton(); }

 protected:
  // The manager's own creation step calls this first; false for a duplicate.
  bool RegisterSingleton() {
    if (Base::IsAlive()) {
      if (Base::_instance != this) Engine::Current().Destroy(this->gameObject);
      return Base::_instance == this;
    }
    Base::_instance = static_cast<T*>(this);
    return true;
  }
};

// Base of a manager that lives for the whole process: its object survives
// scene changes, and Instance finds or creates one when none is registered.
template <class T>
class SingletonDontDestroy : public detail::RegisteredInstance<T> {
  using Base = detail::RegisteredInstance<T>;

 public:
  static T* Instance() {
    T*& _instance = Base::_instance;
    if (Base::IsAlive()) return _instance;
    Config::Log("_instance is null at SingletonDontDestroy");
    Engine& engine = Engine::Current();
    if (T* found = engine.FindObjectOfType<T>(); found && !found->gameObject->IsDestroyed()) {
      _instance = found;
      return _instance;
    }
    std::string typeName = detail::ReadableTypeName(typeid(T));
    Config::Log("Creating " + typeName + " from SingletonDontDestroy class");
    SceneObject* object = engine.CreateObject(typeName);
    engine.DontDestroyOnLoad(object);
    T* created = object->AddComponent<T>();  // its creation step registers it
    _instance = created;
    return _instance;
  }

  void Awake() override { RegisterSingleton(); }

 protected:
  bool RegisterSingleton() {
    Engine& engine = Engine::Current();
    if (Base::IsAlive()) {
      if (Base::_instance != this) engine.Destroy(this->gameObject);
      return Base::_instance == this;
    }
    Base::_instance = static_cast<T*>(this);
    engine.DontDestroyOnLoad(this->gameObject);
    return true;
  }
};
