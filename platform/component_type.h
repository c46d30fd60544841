#pragma once

// Names a component type without run-time type information: the address of
// a variable that exists once per type.
using ComponentType = const void*;
template <class T>
inline constexpr char componentTypeKey = 0;
template <class T>
constexpr ComponentType ComponentTypeOf() {
  return &componentTypeKey<T>;
}

template <class T>
class ComponentOf;

// The component as T when it was declared as T, else null. (C is Component;
// taking it as a parameter lets this header leave Component incomplete.)
template <class T, class C>
T* ComponentAs(C* component) {
  return component->Type() == ComponentTypeOf<T>() ? static_cast<T*>(component) : nullptr;
}
