tintora_test(channels_test ChannelsTest.cpp)
