#pragma once

// Which button a gold entry of the shop shows.
enum class ShopBtnType { FreeDraw_Btn = 0, Buy_Btn = 1 };
