/*
 * Keeps its game object alive across scene loads from Awake on.
 */
#include "frontend/UIManager.h"

#include "platform/Engine.h"

void UIManager::Awake() { engine::DontDestroyOnLoad(gameObject()); }
