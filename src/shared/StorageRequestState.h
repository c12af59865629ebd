/*
 * Outcome of a storage request; a zero-initialised value reads as Success.
 */
#pragma once

enum class StorageRequestState : int { Success = 0, Failure = 1 };
