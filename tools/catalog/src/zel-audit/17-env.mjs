export default {
  code: 'ENV',
  nameVi: 'Hồ sơ môi trường',
  nameEn: 'Environment',
  groups: [
    {
      label: 'Hồ sơ pháp lý môi trường',
      items: [
        ['Giấy phép môi trường hoặc đăng ký môi trường phù hợp với quy mô, công suất hiện tại', 'The environmental permit or registration matches the current scale and capacity'],
        ['Quyết định phê duyệt kết quả thẩm định ĐTM được lưu và các yêu cầu trong quyết định được thực hiện', 'The EIA approval decision is on file and its conditions are met'],
        ['Báo cáo công tác bảo vệ môi trường năm được nộp đúng hạn', 'The annual environmental protection report was submitted on time'],
        ['Kết quả quan trắc môi trường định kỳ đạt quy chuẩn kỹ thuật', 'Periodic environmental monitoring results meet the technical regulations'],
        ['Có người được phân công phụ trách công tác bảo vệ môi trường', 'Someone is formally assigned responsibility for environmental protection'],
      ],
    },
    {
      label: 'Nước thải',
      items: [
        ['Hệ thống xử lý nước thải vận hành ổn định và có nhật ký vận hành', 'The wastewater treatment plant runs steadily and an operating log is kept'],
        ['Nước thải sau xử lý đạt quy chuẩn trước khi xả ra nguồn tiếp nhận hoặc hệ thống thu gom của khu công nghiệp', 'Treated wastewater meets the regulations before discharge to the receiving water or the industrial park sewer'],
        ['Hệ thống thoát nước mưa tách riêng với hệ thống thu gom nước thải', 'Storm water drainage is separate from wastewater collection'],
        ['Có hợp đồng đấu nối và xử lý nước thải với chủ đầu tư hạ tầng khu công nghiệp (nếu có)', 'There is a wastewater connection and treatment contract with the industrial park operator, where applicable'],
      ],
    },
    {
      label: 'Bụi và khí thải',
      items: [
        ['Hệ thống xử lý bụi, khí thải hoạt động và được bảo trì', 'Dust and emission treatment systems operate and are maintained'],
        ['Ống khói có lỗ lấy mẫu và sàn công tác phục vụ quan trắc', 'Stacks have sampling ports and a working platform for monitoring'],
        ['Mùi và tiếng ồn phát tán ra khu vực xung quanh được kiểm soát', 'Odour and noise reaching the surroundings are controlled'],
      ],
    },
    {
      label: 'Chất thải rắn và chất thải nguy hại',
      items: [
        ['Chất thải được phân loại tại nguồn thành chất thải sinh hoạt, công nghiệp thông thường và nguy hại', 'Waste is segregated at source into domestic, ordinary industrial and hazardous waste'],
        ['Kho lưu giữ chất thải nguy hại có mái che, biển cảnh báo, gờ chống tràn; thiết bị chứa có nhãn', 'The hazardous waste store is roofed, signposted and bunded, and its containers are labelled'],
        ['Chất thải nguy hại được chuyển giao cho đơn vị có giấy phép và có chứng từ đầy đủ', 'Hazardous waste goes to licensed handlers with complete manifests'],
        ['Chất thải rắn công nghiệp thông thường có hợp đồng xử lý hoặc tái chế', 'Ordinary industrial solid waste has a treatment or recycling contract'],
        ['Chất thải sinh hoạt được thu gom và có hợp đồng với đơn vị dịch vụ', 'Domestic waste is collected under a contract with a service provider'],
        ['Khối lượng chất thải phát sinh được theo dõi hằng tháng', 'Waste quantities are tracked every month'],
      ],
    },
    {
      label: 'Phòng ngừa sự cố và nghĩa vụ khác',
      items: [
        ['Kế hoạch phòng ngừa, ứng phó sự cố môi trường được lập và diễn tập', 'An environmental incident prevention and response plan exists and is drilled'],
        ['Phí bảo vệ môi trường đối với nước thải được kê khai và nộp đầy đủ', 'The environmental protection fee on wastewater is declared and paid in full'],
        ['Người lao động được phổ biến về phân loại chất thải và tiết kiệm năng lượng, nước', 'Workers are briefed on waste segregation and saving energy and water'],
      ],
    },
  ],
};
