export default {
  code: 'WORKPLACE',
  nameVi: 'Môi trường làm việc',
  nameEn: 'Workplace',
  groups: [
    {
      label: 'Điều kiện nơi làm việc',
      items: [
        ['Kết quả quan trắc môi trường lao động trong giới hạn cho phép, hoặc có biện pháp khắc phục chỉ tiêu vượt', 'Workplace monitoring results are within limits, or exceedances have corrective measures'],
        ['Chiếu sáng, thông gió và nhiệt độ tại nơi làm việc phù hợp với tính chất công việc', 'Lighting, ventilation and temperature suit the work done'],
        ['Khu vực có tiếng ồn vượt giới hạn được kiểm soát và người lao động sử dụng nút tai, chụp tai', 'Areas with excessive noise are controlled and workers wear ear plugs or muffs'],
        ['Nhà xưởng sạch sẽ, ngăn nắp (5S); lối đi không bị cản trở', 'The shop floor is clean and orderly (5S) and walkways are unobstructed'],
        ['Nhà vệ sinh, nước uống và khu nghỉ giữa ca đủ cho số người lao động và sạch sẽ', 'Toilets, drinking water and rest areas are sufficient for the workforce and clean'],
      ],
    },
  ],
};
