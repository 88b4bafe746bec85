tintora_test(undo_keys_test UndoKeysTest.cpp)
