#pragma once

// Read by a report page once its charts are drawn: copies the figures the charts hold into the
// page's #readback element, so a test in a browser can compare them with the data. It runs in
// the same script as the page's `charts` map.
inline constexpr const char* kChartReadbackScript = R"js(
const readback = {};
for (const id in charts)
  readback[id] = {labels: charts[id].data.labels,
                  datasets: charts[id].data.datasets.map((d, i) => ({label: d.label, data: d.data,
                                                                     drawn: charts[id].getDatasetMeta(i).data.length}))};
document.getElementById('readback').textContent = JSON.stringify(readback);
)js";
